/** The company profile: its fields, defaults and the rules that rewrite it. */
import { paysParCode, reglagesPays } from "../../core/pays";

export interface Structure {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
}

/** Image fields and the flag that prints each one. */
export type ChampImage = "logoDataUrl" | "signatureDataUrl" | "cachetDataUrl";
export type DrapeauImage = "afficherLogo" | "apposerSignature" | "apposerCachet";

/** Key of the profile's entry in the `parametres` table. */
export const CLE_STRUCTURE = "structure";

export function structureParDefaut(): Structure {
  return {
    nomOrganisme: "Mon Entreprise",
    niveaux: [],
    ...reglagesPays(paysParCode("CG")),
    villeSignature: "Brazzaville",
    signataireTitre: "",
    signataireNom: "",
    signataireFonction: "Le Responsable",
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}

/**
 * A stored profile laid over the defaults. Each field is taken only with the
 * type it should have, so a damaged entry cannot put a number where a text
 * is printed.
 */
export function completerStructure(valeur: unknown): Structure {
  const structure = structureParDefaut();
  if (typeof valeur !== "object" || valeur === null || Array.isArray(valeur)) return structure;
  const stockee = valeur as Record<string, unknown>;
  const resultat: Record<string, unknown> = structure;
  for (const [cle, defaut] of Object.entries(structure)) {
    const v = stockee[cle];
    if (Array.isArray(defaut)) {
      if (Array.isArray(v)) resultat[cle] = v.filter((ligne): ligne is string => typeof ligne === "string");
    } else if (typeof v === typeof defaut) {
      resultat[cle] = v;
    }
  }
  for (const cle of ["logoDataUrl", "signatureDataUrl", "cachetDataUrl"] as const) {
    const v = stockee[cle];
    if (typeof v === "string" && v !== "") structure[cle] = v;
  }
  return structure;
}

/** The profile with the country's code, displayed currency and header mentions. */
export function appliquerPays(structure: Structure, code: string): Structure {
  return { ...structure, ...reglagesPays(paysParCode(code)) };
}
