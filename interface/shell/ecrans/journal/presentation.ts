/** How the journal screen words its columns and its verification result. */
import type { ResultatIntegrite, ResultatVerification } from "../../../core/journal";

export const NOMBRE_ENTREES_AFFICHEES = 80;

/** 2026-11-24T09:15:02.417Z → 2026-11-24 09:15:02 */
export function horodatageAffiche(horodatage: string): string {
  return horodatage.replace("T", " ").slice(0, 19);
}

export function empreinteCourte(hash: string): string {
  return hash.slice(0, 12);
}

export function texteVerification(resultat: ResultatVerification | ResultatIntegrite): string {
  const chaine = resultat.intact
    ? `Chaîne SHA-256 intacte (${resultat.total} entrées).`
    : `Anomalie détectée à l'index ${resultat.anomalieIndex}.`;
  const alterees = "piecesAlterees" in resultat ? resultat.piecesAlterees : [];
  if (alterees.length === 0) return chaine;
  const pluriel = alterees.length > 1;
  return `${chaine} ${pluriel ? "Pièces émises modifiées" : "Pièce émise modifiée"} hors de l'application : ${alterees.join(", ")}.`;
}

/** The check failed when the chain is broken or an issued piece no longer matches its issue line. */
export function verificationEnEchec(resultat: ResultatIntegrite): boolean {
  return !resultat.intact || resultat.piecesAlterees.length > 0;
}
