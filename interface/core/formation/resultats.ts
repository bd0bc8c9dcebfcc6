/** Training results as stored in the `formation` table, one record per learner and module. */
import { estObjet } from "../stockage/types";

export interface FicheFormation {
  readonly id: string;
  readonly apprenant_id: string;
  readonly module_id: string;
  readonly etat: "reussi" | "en_cours";
  /** The best mark so far, out of 20. */
  readonly note: number;
  /** JJ/MM/AAAA of the first passing evaluation; absent until then. */
  readonly date_reussite?: string;
  /** The certificate's issue date, set together with `date_reussite`. */
  readonly date_delivrance?: string;
  readonly reference: string;
}

/** What a learner keeps of a module; malformed stored values read as missing. */
export interface ResultatModule {
  readonly note?: number;
  readonly dateReussite?: string;
  readonly dateDelivrance?: string;
  readonly reference?: string;
}

/** Results follow the learner's full name, so two accounts of the same name share them. */
export function idFormation(apprenant: string, moduleId: string): string {
  return `${apprenant}::${moduleId}`;
}

const texteOuRien = (valeur: unknown): string | undefined => (typeof valeur === "string" ? valeur : undefined);

/** The learner's kept results by module id. */
export function lireResultats(enregistrements: readonly unknown[], apprenant: string): Record<string, ResultatModule> {
  const resultats: Record<string, ResultatModule> = {};
  for (const e of enregistrements) {
    if (!estObjet(e) || String(e.apprenant_id) !== apprenant || typeof e.module_id !== "string") continue;
    resultats[e.module_id] = {
      note: typeof e.note === "number" && Number.isFinite(e.note) ? e.note : undefined,
      dateReussite: texteOuRien(e.date_reussite),
      dateDelivrance: texteOuRien(e.date_delivrance),
      reference: texteOuRien(e.reference),
    };
  }
  return resultats;
}

/** Every certificate reference already given, whoever the learner. */
export function referencesDonnees(enregistrements: readonly unknown[]): Set<string> {
  const donnees = new Set<string>();
  for (const e of enregistrements) if (estObjet(e) && typeof e.reference === "string") donnees.add(e.reference);
  return donnees;
}
