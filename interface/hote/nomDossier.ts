import { APPLICATION } from "../core/identite";

// A folder name every system accepts: accents stripped, then only ASCII letters,
// digits, space, "_" and "-" kept.
export function nomDossier(nom: string): string {
  const propre = nom
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .replace(/[^A-Za-z0-9 _-]/g, "")
    .trim();
  return propre || "ZIVARO";
}

export const nomDossierApplication = nomDossier(APPLICATION.nom);
