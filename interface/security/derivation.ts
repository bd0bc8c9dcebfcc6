/** Salts and the PBKDF2 derivation that protects PINs and passwords. */
import { pbkdf2Async } from "@noble/hashes/pbkdf2.js";
import { sha256 } from "@noble/hashes/sha2.js";
import { bytesToHex, hexToBytes } from "@noble/hashes/utils.js";

export const ITERATIONS_DERIVATION = 600000;
const encodeur = new TextEncoder();

/** Random bytes from `crypto.getRandomValues` (present on plain-http LAN pages too), as hex. */
export function genererSelHex(octets = 16): string {
  const sel = new Uint8Array(octets);
  crypto.getRandomValues(sel);
  return bytesToHex(sel);
}

/** PBKDF2-HMAC-SHA-256 by WebCrypto, for secure contexts. */
export async function deriverParWebCrypto(
  subtle: SubtleCrypto,
  secret: string,
  sel: Uint8Array<ArrayBuffer>,
  iterations: number,
): Promise<string> {
  const cle = await subtle.importKey("raw", encodeur.encode(secret), "PBKDF2", false, ["deriveBits"]);
  const bits = await subtle.deriveBits({ name: "PBKDF2", hash: "SHA-256", salt: sel, iterations }, cle, 256);
  return bytesToHex(new Uint8Array(bits));
}

/**
 * The same derivation in script, for pages without `crypto.subtle` (plain-http
 * LAN pages); the async form yields to the event loop so the screen can paint
 * its busy state.
 */
export async function deriverParScript(
  secret: string,
  sel: Uint8Array<ArrayBuffer>,
  iterations: number,
): Promise<string> {
  return bytesToHex(
    await pbkdf2Async(sha256, encodeur.encode(secret), sel, { c: iterations, dkLen: 32, asyncTick: 40 }),
  );
}

/** The secret's derived key as 64 lower-case hex digits. */
export async function deriverSecretHex(
  secret: string,
  selHex: string,
  iterations = ITERATIONS_DERIVATION,
): Promise<string> {
  const sel = hexToBytes(selHex);
  const subtle = globalThis.crypto?.subtle;
  return subtle ? deriverParWebCrypto(subtle, secret, sel, iterations) : deriverParScript(secret, sel, iterations);
}
