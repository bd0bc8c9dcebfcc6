/**
 * The backup format written a second time on Node's own `crypto` (OpenSSL), apart
 * from WebCrypto: tests hold the interface's files to it, both ways. Tests only.
 */
import { createCipheriv, createDecipheriv, pbkdf2Sync, randomBytes } from "node:crypto";

const ITERATIONS_PAR_DEFAUT = 600000;

function cle(phrase: string, sel: Buffer, iterations: number): Buffer {
  return pbkdf2Sync(Buffer.from(phrase, "utf8"), sel, iterations, 32, "sha256");
}

/** The file's text for `contenu`; `iterations: null` leaves the member out. */
export function chiffrerParNode(
  contenu: unknown,
  phrase: string,
  iterations: number | null = ITERATIONS_PAR_DEFAUT,
): string {
  const sel = randomBytes(16);
  const iv = randomBytes(12);
  const chiffreur = createCipheriv("aes-256-gcm", cle(phrase, sel, iterations ?? ITERATIONS_PAR_DEFAUT), iv);
  const donnees = Buffer.concat([
    chiffreur.update(JSON.stringify(contenu), "utf8"),
    chiffreur.final(),
    chiffreur.getAuthTag(),
  ]);
  const enveloppe = {
    version: 1,
    algorithme: "AES-256-GCM",
    kdf: "PBKDF2-SHA-256",
    ...(iterations === null ? {} : { iterations }),
    sel: [...sel],
    iv: [...iv],
    donnees: [...donnees],
  };
  return JSON.stringify(enveloppe, null, 2);
}

/** The plain content of a file's text; throws when the tag does not authenticate. */
export function dechiffrerParNode(texte: string, phrase: string): unknown {
  const e = JSON.parse(texte) as { iterations?: number; sel: number[]; iv: number[]; donnees: number[] };
  const donnees = Buffer.from(e.donnees);
  const dechiffreur = createDecipheriv(
    "aes-256-gcm",
    cle(phrase, Buffer.from(e.sel), e.iterations || ITERATIONS_PAR_DEFAUT),
    Buffer.from(e.iv),
  );
  dechiffreur.setAuthTag(donnees.subarray(-16));
  return JSON.parse(
    Buffer.concat([dechiffreur.update(donnees.subarray(0, -16)), dechiffreur.final()]).toString("utf8"),
  );
}
