/**
 * The owner's recovery key: 20 characters from an alphabet without look-alikes
 * (no 0/O, 1/I/L), about 100 random bits, shown in five groups of four. Only its
 * derivation is stored, with the account's salt, as for the PIN.
 */
import { deriverSecretHex } from "../derivation";

const ALPHABET = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
export const LONGUEUR_CLE_SECOURS = 20;

/** A fresh key, grouped as XXXX-XXXX-XXXX-XXXX-XXXX. */
export function genererCleSecours(aleatoire: (n: number) => Uint8Array = octetsAleatoires): string {
  const caracteres: string[] = [];
  // Rejection sampling keeps every character equally likely.
  const limite = 256 - (256 % ALPHABET.length);
  while (caracteres.length < LONGUEUR_CLE_SECOURS) {
    for (const octet of aleatoire(32)) {
      if (octet < limite && caracteres.length < LONGUEUR_CLE_SECOURS)
        caracteres.push(ALPHABET[octet % ALPHABET.length]!);
    }
  }
  return grouper(caracteres.join(""));
}

function octetsAleatoires(n: number): Uint8Array {
  return crypto.getRandomValues(new Uint8Array(n));
}

function grouper(cle: string): string {
  return cle.match(/.{1,4}/g)!.join("-");
}

/** The key as typed, in capitals, without spaces or dashes; null when it cannot be a key. */
export function normaliserCleSecours(saisie: string): string | null {
  const cle = saisie.toUpperCase().replace(/[\s\-]/g, "");
  if (cle.length !== LONGUEUR_CLE_SECOURS) return null;
  for (const c of cle) if (!ALPHABET.includes(c)) return null;
  return cle;
}

/** The stored verifier of a key (grouped or not). */
export async function verificateurCleSecours(cle: string, selHex: string): Promise<string> {
  const normalisee = normaliserCleSecours(cle);
  if (normalisee === null) throw new Error("Clé de secours mal formée.");
  return deriverSecretHex(normalisee, selHex);
}
