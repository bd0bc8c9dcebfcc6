/** What a reader is told instead of a deletion or an opened form, and what a finished deletion changes. */
import type { ResultatSuppression } from "./canal";

export const REFUS_SUPPRESSION = "Votre rôle ne permet pas la suppression d'enregistrements.";

export function refusLecteur(modification: boolean): string {
  return modification
    ? "Rôle Lecteur : la modification n'est pas autorisée."
    : "Rôle Lecteur : la création d'enregistrements n'est pas autorisée.";
}

export interface IssueSuppression {
  readonly selection: Set<string>;
  readonly message: string;
  readonly erreur: boolean;
}

/** Only the ids actually removed leave the selection; a refusal part-way is reported as such. */
export function issueSuppression(selection: ReadonlySet<string>, resultat: ResultatSuppression): IssueSuppression {
  const restante = new Set(selection);
  for (const id of resultat.supprimes) restante.delete(id);
  if (resultat.refus !== undefined) {
    const faits = resultat.supprimes.length;
    const avant = faits > 0 ? `${faits} élément(s) supprimé(s), puis : ` : "";
    return { selection: restante, message: avant + resultat.refus, erreur: true };
  }
  return {
    selection: restante,
    message: `${resultat.supprimes.length} élément(s) supprimé(s) définitivement.`,
    erreur: false,
  };
}
