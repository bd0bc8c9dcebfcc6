/** How the journal screen words its columns and its verification result. */
import type { ResultatVerification } from "../../../core/journal";

export const NOMBRE_ENTREES_AFFICHEES = 80;

/** 2026-11-24T09:15:02.417Z → 2026-11-24 09:15:02 */
export function horodatageAffiche(horodatage: string): string {
  return horodatage.replace("T", " ").slice(0, 19);
}

export function empreinteCourte(hash: string): string {
  return hash.slice(0, 12);
}

export function texteVerification(resultat: ResultatVerification): string {
  return resultat.intact
    ? `Chaîne SHA-256 intacte (${resultat.total} entrées).`
    : `Anomalie détectée à l'index ${resultat.anomalieIndex}.`;
}
