/**
 * Each account's wrong PINs in a row, in the preference store so that neither a reload
 * nor a restart of the application forgets them. They stay on this device: the store is
 * neither backed up nor shared with the LAN.
 */
import { AUCUN_ECHEC, type EchecsPin } from "./tentativesPin";

const PREFIXE = "zivaro-pin-echecs-";

function entierPositif(v: unknown): v is number {
  return typeof v === "number" && Number.isSafeInteger(v) && v >= 0;
}

export function lireEchecsPin(compteId: string): EchecsPin {
  try {
    const stocke: unknown = JSON.parse(localStorage.getItem(PREFIXE + compteId) ?? "null");
    if (typeof stocke !== "object" || stocke === null) return AUCUN_ECHEC;
    const { nombre, dernier } = stocke as Record<string, unknown>;
    return entierPositif(nombre) && entierPositif(dernier) ? { nombre, dernier } : AUCUN_ECHEC;
  } catch {
    return AUCUN_ECHEC;
  }
}

export function ecrireEchecsPin(compteId: string, echecs: EchecsPin): void {
  try {
    localStorage.setItem(PREFIXE + compteId, JSON.stringify({ nombre: echecs.nombre, dernier: echecs.dernier }));
  } catch {
    // A refused store (private browsing) keeps no count: the derivation's cost still paces guesses.
  }
}

export function oublierEchecsPin(compteId: string): void {
  try {
    localStorage.removeItem(PREFIXE + compteId);
  } catch {
    // Nothing was kept then.
  }
}
