/**
 * Wrong PINs in a row for one account, and the wait they impose: ten plain refusals,
 * then the next attempt waits 30 s, each further wrong PIN doubling the wait up to
 * 15 minutes; a right PIN clears the count. Times are wall-clock milliseconds so that
 * a wait outlives a restart.
 */
export interface EchecsPin {
  /** Wrong PINs in a row. */
  nombre: number;
  /** When the last one was refused. */
  dernier: number;
}

export const ECHECS_SANS_ATTENTE = 10;
export const PREMIERE_ATTENTE_MS = 30_000;
export const ATTENTE_MAX_MS = 900_000;

export const AUCUN_ECHEC: EchecsPin = { nombre: 0, dernier: 0 };

/** The wait that follows `nombre` wrong PINs in a row. */
export function dureeAttente(nombre: number): number {
  if (nombre < ECHECS_SANS_ATTENTE) return 0;
  return Math.min(PREMIERE_ATTENTE_MS * 2 ** (nombre - ECHECS_SANS_ATTENTE), ATTENTE_MAX_MS);
}

/**
 * Before a PIN is checked: how long the attempt must still wait (0: check it), and the
 * count to keep. A clock set back before the last failure restarts that wait from now
 * instead of stretching it by the step back.
 */
export function examinerTentative(echecs: EchecsPin, maintenant: number): { attenteMs: number; echecs: EchecsPin } {
  const recale = echecs.dernier > maintenant ? { ...echecs, dernier: maintenant } : echecs;
  return { attenteMs: Math.max(0, recale.dernier + dureeAttente(recale.nombre) - maintenant), echecs: recale };
}

export function apresEchec(echecs: EchecsPin, maintenant: number): EchecsPin {
  return { nombre: echecs.nombre + 1, dernier: maintenant };
}

/** The refusal of a wrong PIN: plain for the first ten, then the wait it starts. */
export function messagePinIncorrect(echecs: EchecsPin): string {
  return echecs.nombre > ECHECS_SANS_ATTENTE
    ? messageAttente(dureeAttente(echecs.nombre))
    : "Code PIN incorrect. Veuillez réessayer.";
}

/** Whole seconds, rounded up, so the wait shown is never shorter than the real one. */
export function messageAttente(attenteMs: number): string {
  const secondes = Math.ceil(attenteMs / 1000);
  return `Trop de tentatives. Réessayez dans ${secondes} ${secondes > 1 ? "secondes" : "seconde"}.`;
}
