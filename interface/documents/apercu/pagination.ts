/** How the preview cuts a document's rows into A4 sheets, and what the last sheet adds. */
import type { DescriptionDocument, Orientation } from "../description";

export const LIGNES_PAR_PAGE: Readonly<Record<Orientation, number>> = { portrait: 16, landscape: 10 };

export function nombrePages(nombreLignes: number, orientation: Orientation): number {
  return Math.max(1, Math.ceil(nombreLignes / LIGNES_PAR_PAGE[orientation]));
}

export interface LigneApercu {
  /** Position of the row in the whole document: cell settings are kept by it. */
  indexDocument: number;
  cellules: string[];
}

export interface PageApercu {
  /** From 1. */
  numero: number;
  total: number;
  lignes: LigneApercu[];
  avecTotaux: boolean;
  avecSignature: boolean;
}

/** One sheet of the drawn preview; an index past either end is brought back within the document. */
export function pageApercu(description: DescriptionDocument, indexPage: number): PageApercu {
  const orientation = description.orientation ?? "portrait";
  const parPage = LIGNES_PAR_PAGE[orientation];
  const total = nombrePages(description.lignes.length, orientation);
  const index = Math.min(total - 1, Math.max(0, Math.trunc(indexPage)));
  const debut = index * parPage;
  const derniere = index === total - 1;
  return {
    numero: index + 1,
    total,
    lignes: description.lignes
      .slice(debut, debut + parPage)
      .map((cellules, i) => ({ indexDocument: debut + i, cellules })),
    avecTotaux: derniere && (description.ligneTotaux?.length ?? 0) > 0,
    // A description that says it is not signed (the blank form) has no block in its PDF either.
    avecSignature: derniere && description.signable !== false,
  };
}
