/** Pieces to lay out in tests: the core's examples with the profile's images printed. */
import { figerPiece } from "../../core/pieces/figer";
import { VENDEUR_EXEMPLE as VENDEUR_SANS_IMAGES, contenuExemple } from "../../core/essais/exemplesPieces";
import type { TypePiece } from "../../core/pieces/types";
import { PNG } from "./exemplesDocuments";

export { contenuExemple };

export const VENDEUR_EXEMPLE = { ...VENDEUR_SANS_IMAGES, logo: PNG, signature: PNG, cachet: PNG };

export function pieceExemple(type: TypePiece, nombreLignes: number, numero: string, avecTva = false) {
  return figerPiece(contenuExemple(type, nombreLignes, avecTva), numero, VENDEUR_EXEMPLE, "2026-12-14");
}
