/** Backup encryption: PBKDF2-HMAC-SHA-256 key, AES-256-GCM with the tag appended, by WebCrypto. */
import {
  ITERATIONS_SAUVEGARDE,
  OCTETS_IV,
  OCTETS_SEL,
  iterationsAdmises,
  lireEnveloppe,
  nouvelleEnveloppe,
  type Enveloppe,
} from "./enveloppe";
import {
  MESSAGE_CHIFFREMENT_INDISPONIBLE,
  MESSAGE_PHRASE_COURTE_CHIFFREMENT,
  MESSAGE_SAUVEGARDE_INVALIDE,
} from "./messages";

const LONGUEUR_PHRASE_MIN = 6;
const encodeur = new TextEncoder();

/** At least six characters, counted as the user sees them (an emoji is one). */
export function phraseAssezLongue(phrase: string): boolean {
  return [...phrase].length >= LONGUEUR_PHRASE_MIN;
}

/**
 * Backups exist only on the principal, whose pages (the desktop host's own scheme,
 * a browser on loopback) are secure contexts; elsewhere WebCrypto is absent and the
 * backup is refused rather than done by a slower script copy of AES.
 */
export function chiffrementDisponible(): boolean {
  return globalThis.crypto?.subtle !== undefined;
}

function subtil(): SubtleCrypto {
  if (!chiffrementDisponible()) throw new Error(MESSAGE_CHIFFREMENT_INDISPONIBLE);
  return globalThis.crypto.subtle;
}

/** The AES-256 key of a pass phrase: PBKDF2 over its UTF-8 bytes and the raw salt bytes. */
export async function deriverCleSauvegarde(
  phrase: string,
  sel: Uint8Array<ArrayBuffer>,
  iterations = ITERATIONS_SAUVEGARDE,
): Promise<CryptoKey> {
  if (!iterationsAdmises(iterations)) throw new RangeError(`Nombre d'itérations refusé : ${iterations}`);
  const s = subtil();
  const secret = await s.importKey("raw", encodeur.encode(phrase), "PBKDF2", false, ["deriveKey"]);
  return s.deriveKey(
    { name: "PBKDF2", hash: "SHA-256", salt: sel, iterations },
    secret,
    { name: "AES-GCM", length: 256 },
    false,
    ["encrypt", "decrypt"],
  );
}

/** The envelope of the content written as compact JSON, under a fresh salt and vector. */
export async function chiffrerSauvegarde(
  contenu: unknown,
  phrase: string,
  iterations = ITERATIONS_SAUVEGARDE,
): Promise<Enveloppe> {
  if (!phraseAssezLongue(phrase)) throw new Error(MESSAGE_PHRASE_COURTE_CHIFFREMENT);
  const sel = crypto.getRandomValues(new Uint8Array(OCTETS_SEL));
  const iv = crypto.getRandomValues(new Uint8Array(OCTETS_IV));
  const cle = await deriverCleSauvegarde(phrase, sel, iterations);
  const chiffre = await subtil().encrypt(
    { name: "AES-GCM", iv, tagLength: 128 },
    cle,
    encodeur.encode(JSON.stringify(contenu)),
  );
  return nouvelleEnveloppe(iterations, sel, iv, new Uint8Array(chiffre));
}

/** The plain content; a wrong pass phrase and a damaged envelope fail alike, with the invalid-file message. */
export async function dechiffrerSauvegarde(enveloppe: unknown, phrase: string): Promise<unknown> {
  const { iterations, sel, iv, donnees } = lireEnveloppe(enveloppe);
  const cle = await deriverCleSauvegarde(phrase, sel, iterations);
  try {
    const clair = await subtil().decrypt({ name: "AES-GCM", iv, tagLength: 128 }, cle, donnees);
    return JSON.parse(new TextDecoder("utf-8", { fatal: true }).decode(clair));
  } catch {
    throw new Error(MESSAGE_SAUVEGARDE_INVALIDE);
  }
}
