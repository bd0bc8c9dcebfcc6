/** The digest that seals an issued piece: any later change of its frozen copy shows. */
import { empreinteSha256Synchrone } from "../empreinte";
import type { PieceFigee } from "./piece";

/** JSON with object keys sorted, so that the same content always gives the same text. */
function jsonTrie(valeur: unknown): string {
  if (Array.isArray(valeur)) return "[" + valeur.map(jsonTrie).join(",") + "]";
  if (valeur !== null && typeof valeur === "object") {
    const cles = Object.keys(valeur).sort();
    return (
      "{" + cles.map((c) => JSON.stringify(c) + ":" + jsonTrie((valeur as Record<string, unknown>)[c])).join(",") + "}"
    );
  }
  return JSON.stringify(valeur) ?? "null";
}

/** Synchronous, so that it can be worked out inside the issuing transaction. */
export function empreintePiece(figee: Omit<PieceFigee, "empreinte">): string {
  const { numero, vendeur, contenu, totaux, netAPayer } = figee;
  return empreinteSha256Synchrone(jsonTrie({ numero, vendeur, contenu, totaux, netAPayer }));
}

/** Whether a frozen copy still matches the digest it was sealed with. */
export function pieceIntacte(figee: PieceFigee): boolean {
  return empreintePiece(figee) === figee.empreinte;
}
