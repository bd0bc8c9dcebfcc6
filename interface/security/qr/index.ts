/**
 * A narrow QR encoder for the invitation link: byte mode, level L, versions 1 to 8,
 * mask 0 always. Text beyond 192 UTF-8 bytes is cut off.
 */
import { coder } from "./codage";
import { construireMatrice } from "./matrice";
import { svgMatrice } from "./svg";

export const PREFIXE_IMAGE_QR = "data:image/svg+xml;charset=utf-8,";

/** The SVG text of the symbol, `taillePixels` wide and high. */
export function svgQr(texte: string, taillePixels = 220): string {
  const { version, mots } = coder(texte);
  return svgMatrice(construireMatrice(version, mots), taillePixels);
}

/** The symbol as a data URL for an image element. */
export function imageQr(texte: string, taillePixels = 220): string {
  return PREFIXE_IMAGE_QR + encodeURIComponent(svgQr(texte, taillePixels));
}
