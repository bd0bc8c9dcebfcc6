/**
 * Break opportunities inside words too long for their cell. Left alone, the PDF writer
 * hard-wraps such a word one line at a time, re-measuring the whole rest of it for each
 * line: a 100 000-character run without a space took minutes. The mark inserted is
 * U+200B, which Roboto draws with no width: the cell shows and extracts the same
 * characters, in the same order.
 */
export const COUPURE = "\u200B";

/** Narrowest glyphs of Roboto ("i", "l", ".") are about a quarter of an em wide. */
const CHASSE_MIN = 0.22;
/** Mean width of a letter or digit, in ems: each piece mostly fits a line whole. */
const CHASSE_MOYENNE = 0.55;

/**
 * `largeur`: the text's width in the cell, in points; `taille`: its font size. Only a word
 * that cannot fit even in the narrowest glyphs is cut, into pieces about a line long, so
 * that words which fit keep wrapping as words.
 */
export function couperMotsLongs(texte: string, largeur: number, taille: number): string {
  const seuil = Math.max(8, Math.ceil(largeur / (taille * CHASSE_MIN)));
  if (texte.length <= seuil) return texte;
  const morceau = Math.max(4, Math.floor(largeur / (taille * CHASSE_MOYENNE)));
  return texte.replace(new RegExp(`[^\\s${COUPURE}]{${seuil + 1},}`, "gu"), (mot) => {
    const signes = Array.from(mot);
    const morceaux: string[] = [];
    for (let i = 0; i < signes.length; i += morceau) morceaux.push(signes.slice(i, i + morceau).join(""));
    return morceaux.join(COUPURE);
  });
}

/**
 * Width in points of each column of a table spread over `largeurTotale`: "N%" columns
 * take their share, the others ("*" or anything else) split what remains.
 */
export function largeursEnPoints(largeurTotale: number, colonnes: number, largeurs?: readonly string[]): number[] {
  const parts = Array.from({ length: colonnes }, (_, i) => {
    const m = /^\s*(\d+(?:\.\d+)?)\s*%\s*$/.exec(largeurs?.[i] ?? "");
    return m ? (Number(m[1]) / 100) * largeurTotale : null;
  });
  const libres = parts.filter((p) => p === null).length;
  const reste = Math.max(0, largeurTotale - parts.reduce<number>((s, p) => s + (p ?? 0), 0));
  return parts.map((p) => p ?? (libres > 0 ? reste / libres : 0));
}
