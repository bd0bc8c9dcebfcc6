/** The ruled table of a PDF document: sizes, paddings, grounds, lines and page breaks. */
import type { DescriptionDocument, Orientation } from "./description";
import { couperMotsLongs, largeursEnPoints } from "./motsLongs";
import { geometrieA4 } from "./orientations";
import type { AlignementVertical, Densite } from "./preferencesTableau";
import { COULEURS } from "./styleMaison";
import { tableauDocument, type CelluleDocument } from "./tableauDocument";
import type { DispositionTableau, Marges, NoeudPdf } from "./typesPdf";

/** Text size of every cell: smaller when many columns share the width. */
function tailleTexteTableau(orientation: Orientation, colonnes: number): number {
  if (orientation === "landscape") return colonnes >= 8 ? 8 : 8.5;
  return colonnes >= 6 ? 8.2 : 9;
}

/** Cell padding in points; portrait sheets are narrower, so their sides get half a point less. */
function margesCellulePdf(densite: Densite, orientation: Orientation): { horizontal: number; vertical: number } {
  const paysage = { compact: 3.5, normal: 5, confort: 7.5 }[densite];
  return {
    horizontal: orientation === "landscape" ? paysage : Math.max(3.5, paysage - 0.5),
    vertical: { compact: 3, normal: 4.8, confort: 7.2 }[densite],
  };
}

/** Extra space above and below a cell's text that places it within the row. */
function espaceVertical(v: AlignementVertical | undefined, pad: Densite): [number, number] {
  const unite = { compact: 1.5, normal: 2.5, confort: 4 }[pad];
  if (v === "top") return [0, 2 * unite];
  if (v === "bottom") return [2 * unite, 0];
  return pad === "confort" ? [unite, unite] : [0, 0];
}

const TRAIT_CADRE = 0.9;
const TRAIT_INTERIEUR = 0.65;

/** Frame and the rule under the header stand out; the grid inside stays light. */
const DISPOSITION_LIGNES: Omit<DispositionTableau, `padding${string}`> = {
  hLineWidth: (i, noeud) => (i <= 1 || i === noeud.table.body.length ? TRAIT_CADRE : TRAIT_INTERIEUR),
  vLineWidth: (i, noeud) => (i === 0 || i === noeud.table.widths.length ? TRAIT_CADRE : TRAIT_INTERIEUR),
  hLineColor: (i, noeud) => (i === 0 || i === noeud.table.body.length ? COULEURS.cadreTableau : COULEURS.grilleTableau),
  vLineColor: (i, noeud) =>
    i === 0 || i === noeud.table.widths.length ? COULEURS.cadreTableau : COULEURS.grilleTableau,
};

export function tableauPdf(description: DescriptionDocument, orientation: Orientation): NoeudPdf {
  const tableau = tableauDocument(description);
  const marges = margesCellulePdf(tableau.densite, orientation);
  const taille = tailleTexteTableau(orientation, tableau.colonnes);
  const texteColonne = largeursEnPoints(geometrieA4(orientation).largeurUtile, tableau.colonnes, tableau.largeurs).map(
    (l) => l - 2 * marges.horizontal,
  );
  const texte = (c: CelluleDocument, colonne: number) => couperMotsLongs(c.texte, texteColonne[colonne] ?? 0, taille);
  const placee = (c: CelluleDocument, colonne: number, style: NoeudPdf): NoeudPdf => {
    const [dessus, dessous] = espaceVertical(c.v, c.pad ?? tableau.densite);
    const margin: Marges = [0, dessus, 0, dessous];
    return { text: texte(c, colonne), alignment: c.h, margin, ...style };
  };
  const body: NoeudPdf[][] = [
    tableau.entetes.map((c, i) => placee(c, i, { bold: true, color: COULEURS.blanc, fillColor: COULEURS.bleu })),
    ...tableau.lignes.map((ligne, r) =>
      ligne.map((c, i) => placee(c, i, r % 2 === 1 ? { fillColor: COULEURS.fondAlterne } : {})),
    ),
  ];
  if (tableau.totaux) {
    body.push(
      tableau.totaux.map((c, i) => ({ text: texte(c, i), alignment: c.h, bold: true, fillColor: COULEURS.fondTotaux })),
    );
  }
  return {
    fontSize: taille,
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths: tableau.largeurs ?? Array.from({ length: tableau.colonnes }, () => "*"),
      body,
    },
    layout: {
      ...DISPOSITION_LIGNES,
      paddingLeft: () => marges.horizontal,
      paddingRight: () => marges.horizontal,
      paddingTop: () => marges.vertical,
      paddingBottom: () => marges.vertical,
    },
  };
}
