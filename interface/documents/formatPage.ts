/**
 * How the documents word the A4 format and the page count: the preview's sheet and bars,
 * the PDF footer, the print page and the orientation selector all read it from here.
 */
import type { Orientation } from "./description";
import { libelleOrientation } from "./orientations";

/**
 * Between page number and count: sheets and the preview's bar write "2 / 3"; the PDF, and
 * what is read aloud, "2 sur 3".
 */
export type Liaison = " / " | " sur ";
export const OBLIQUE: Liaison = " / ";
export const SUR: Liaison = " sur ";

export function sensA4(orientation: Orientation): "Paysage" | "Portrait" {
  return orientation === "landscape" ? "Paysage" : "Portrait";
}

/** "A4 Paysage" / "A4 Portrait". */
export function formatA4(orientation: Orientation): string {
  return `A4 ${sensA4(orientation)}`;
}

const PAGE = "Page ";

/** "Page 2 / 3". */
export function numeroPage(page: number, total: number, liaison: Liaison = OBLIQUE): string {
  return `${PAGE}${page}${liaison}${total}`;
}

/** What a footer says up to the page number: a print engine that counts pages carries on from it. */
export function debutPied(orientation: Orientation): string {
  return `${formatA4(orientation)} · ${PAGE}`;
}

/** "A4 Portrait · Page 2 / 3" on a sheet, "A4 Portrait · Page 2 sur 3" in the PDF. */
export function piedDePage(orientation: Orientation, page: number, total: number, liaison: Liaison = OBLIQUE): string {
  return `${debutPied(orientation)}${page}${liaison}${total}`;
}

/** The preview's subtitle: "Format Portrait (A4 vertical) (210 × 297 mm) · 4 colonnes". */
export function sousTitreFormat(orientation: Orientation, nombreColonnes: number): string {
  const mesures = orientation === "landscape" ? "297 × 210 mm" : "210 × 297 mm";
  const colonnes = nombreColonnes > 0 ? ` · ${nombreColonnes} colonnes` : "";
  return `Format ${libelleOrientation(orientation)} (${mesures})${colonnes}`;
}
