import { sha256 } from "@noble/hashes/sha2.js";
import { bytesToHex } from "@noble/hashes/utils.js";

// One encoder for every digest: the journal check hashes 100 000 texts in a row.
const encodeur = new TextEncoder();

/**
 * SHA-256 of a UTF-8 text as 64 lower-case hex digits, computed synchronously:
 * usable inside an IndexedDB transaction, which would commit early if we
 * awaited WebCrypto.
 */
export function empreinteSha256Synchrone(texte: string): string {
  return bytesToHex(sha256(encodeur.encode(texte)));
}

/**
 * SHA-256 of a UTF-8 text. WebCrypto when the page is a secure context,
 * else the synchronous digest (plain-http LAN pages have no `crypto.subtle`).
 */
export async function empreinteSha256(texte: string): Promise<string> {
  const subtle = globalThis.crypto?.subtle;
  if (!subtle) return empreinteSha256Synchrone(texte);
  const digest = await subtle.digest("SHA-256", encodeur.encode(texte));
  return bytesToHex(new Uint8Array(digest));
}
