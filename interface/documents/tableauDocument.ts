/**
 * The table of a document as both renderings lay it out: one cell per column in every
 * row, and each cell's alignment and settings resolved from the description.
 */
import type { DescriptionDocument } from "./description";
import type { AlignementHorizontal, AlignementVertical, Densite } from "./preferencesTableau";

export interface CelluleDocument {
  texte: string;
  h: AlignementHorizontal;
  v?: AlignementVertical;
  pad?: Densite;
}

export interface TableauDocument {
  /** At least 1, so that a description without headers still makes a table. */
  colonnes: number;
  /** As many as the columns, or nothing for equal shares. */
  largeurs?: string[];
  densite: Densite;
  entetes: CelluleDocument[];
  lignes: CelluleDocument[][];
  /** Only when the totals row has at least one cell. */
  totaux?: CelluleDocument[];
}

/** A row cut or padded to the column count: the writer needs as many cells as columns. */
function ajuster(textes: readonly string[], colonnes: number): string[] {
  return Array.from({ length: colonnes }, (_, i) => textes[i] ?? "");
}

export function tableauDocument(description: DescriptionDocument): TableauDocument {
  const colonnes = Math.max(1, description.entetes.length);
  const parColonne = (i: number): AlignementHorizontal => description.alignements?.[i] ?? "left";
  const largeurs = description.largeursColonnes;
  const totaux = description.ligneTotaux ?? [];
  return {
    colonnes,
    ...(largeurs && largeurs.length === description.entetes.length && largeurs.length > 0 && { largeurs }),
    densite: description.densiteTableau ?? "normal",
    entetes: ajuster(description.entetes, colonnes).map((texte, i) => {
      const reglage = description.alignementsEntetes?.[i];
      return { texte, h: reglage?.h ?? parColonne(i), v: reglage?.v, pad: reglage?.pad };
    }),
    lignes: description.lignes.map((ligne, r) =>
      ajuster(ligne, colonnes).map((texte, i) => {
        const reglage = description.alignementsCellules?.[r]?.[i];
        return { texte, h: reglage?.h ?? parColonne(i), v: reglage?.v, pad: reglage?.pad };
      }),
    ),
    ...(totaux.length > 0 && { totaux: ajuster(totaux, colonnes).map((texte, i) => ({ texte, h: parColonne(i) })) }),
  };
}
