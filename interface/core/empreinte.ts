import { sha256 } from "@noble/hashes/sha2.js";
import { bytesToHex, utf8ToBytes } from "@noble/hashes/utils.js";

/**
 * SHA-256 of a UTF-8 text as 64 lower-case hex digits, computed synchronously:
 * usable inside an IndexedDB transaction, which would commit early if we
 * awaited WebCrypto.
 */
export function empreinteSha256Synchrone(texte: string): string {
  return bytesToHex(sha256(utf8ToBytes(texte)));
}

/**
 * SHA-256 of a UTF-8 text. WebCrypto when the page is a secure context,
 * else the synchronous digest (plain-http LAN pages have no `crypto.subtle`).
 */
export async function empreinteSha256(texte: string): Promise<string> {
  const subtle = globalThis.crypto?.subtle;
  if (!subtle) return empreinteSha256Synchrone(texte);
  const digest = await subtle.digest("SHA-256", utf8ToBytes(texte));
  return bytesToHex(new Uint8Array(digest));
}
