/** The backup file's envelope: its shape, its checks before any work, its text. */
import { MESSAGE_SAUVEGARDE_INVALIDE } from "./messages";

export const ITERATIONS_SAUVEGARDE = 600000;
// A crafted file could otherwise ask for billions of rounds and hang the restore,
// or for a handful and make the pass phrase cheap to guess.
export const ITERATIONS_MIN = 100_000;
export const ITERATIONS_MAX = 10_000_000;
export const OCTETS_SEL = 16;
export const OCTETS_IV = 12;
export const OCTETS_ETIQUETTE = 16;

export interface Enveloppe {
  version: 1;
  algorithme: "AES-256-GCM";
  kdf: "PBKDF2-SHA-256";
  iterations: number;
  sel: number[];
  iv: number[];
  donnees: number[];
}

/** What decryption needs from an envelope, checked. */
export interface EnveloppeLue {
  iterations: number;
  sel: Uint8Array<ArrayBuffer>;
  iv: Uint8Array<ArrayBuffer>;
  donnees: Uint8Array<ArrayBuffer>;
}

export function iterationsAdmises(iterations: unknown): iterations is number {
  return (
    Number.isInteger(iterations) && (iterations as number) >= ITERATIONS_MIN && (iterations as number) <= ITERATIONS_MAX
  );
}

export function nouvelleEnveloppe(iterations: number, sel: Uint8Array, iv: Uint8Array, donnees: Uint8Array): Enveloppe {
  return {
    version: 1,
    algorithme: "AES-256-GCM",
    kdf: "PBKDF2-SHA-256",
    iterations,
    sel: Array.from(sel),
    iv: Array.from(iv),
    donnees: Array.from(donnees),
  };
}

/** Bytes from a JSON array of integers 0 to 255, of the given length or at least `minimum`; null otherwise. */
function octets(valeur: unknown, longueur: { exacte: number } | { minimum: number }): Uint8Array<ArrayBuffer> | null {
  if (!Array.isArray(valeur)) return null;
  if ("exacte" in longueur ? valeur.length !== longueur.exacte : valeur.length < longueur.minimum) return null;
  const resultat = new Uint8Array(valeur.length);
  for (let i = 0; i < valeur.length; i++) {
    const octet: unknown = valeur[i];
    if (!Number.isInteger(octet) || (octet as number) < 0 || (octet as number) > 255) return null;
    resultat[i] = octet as number;
  }
  return resultat;
}

/**
 * The envelope's iteration count (600000 when missing or zero), salt, vector and
 * ciphertext with its tag. Anything else is refused with the invalid-file message,
 * before a single derivation round. `version`, `algorithme` and `kdf` are not read.
 */
export function lireEnveloppe(valeur: unknown): EnveloppeLue {
  const e = (typeof valeur === "object" && valeur !== null && !Array.isArray(valeur) ? valeur : {}) as Record<
    string,
    unknown
  >;
  const iterations =
    e.iterations === undefined || e.iterations === null || e.iterations === 0 ? ITERATIONS_SAUVEGARDE : e.iterations;
  const sel = octets(e.sel, { exacte: OCTETS_SEL });
  const iv = octets(e.iv, { exacte: OCTETS_IV });
  const donnees = octets(e.donnees, { minimum: OCTETS_ETIQUETTE });
  if (!iterationsAdmises(iterations) || !sel || !iv || !donnees) throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  return { iterations, sel, iv, donnees };
}

/** The file's text: two-space indentation, so every byte of the arrays sits on its own line. */
export function ecrireEnveloppe(enveloppe: Enveloppe): string {
  return JSON.stringify(enveloppe, null, 2);
}
