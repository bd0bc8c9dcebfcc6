import { COULEURS, PART_BLEUE_BANDE } from "./styleMaison";
import type { NoeudPdf } from "./typesPdf";

/** A blue line and, 3 pt below it, a thinner gold one; each line is drawn on its centre. */
export function doubleFilet(
  largeur: number,
  epaisseurBleu: number,
  epaisseurOr: number,
  espaceApres: number,
): NoeudPdf {
  const bleu = epaisseurBleu / 2;
  const or = epaisseurBleu + 3 + epaisseurOr / 2;
  return {
    canvas: [
      { type: "line", x1: 0, y1: bleu, x2: largeur, y2: bleu, lineWidth: epaisseurBleu, lineColor: COULEURS.bleu },
      { type: "line", x1: 0, y1: or, x2: largeur, y2: or, lineWidth: epaisseurOr, lineColor: COULEURS.or },
    ],
    margin: [0, 0, 0, espaceApres],
  };
}

/** The house stripe across the top of a page: blue, then gold. */
export function bande(largeur: number): NoeudPdf {
  const bleu = Math.round(PART_BLEUE_BANDE * largeur);
  return {
    canvas: [
      { type: "rect", x: 0, y: 0, w: bleu, h: 5, color: COULEURS.bleu },
      { type: "rect", x: bleu, y: 0, w: largeur - bleu, h: 5, color: COULEURS.or },
    ],
    margin: [0, 0, 0, 10],
  };
}
