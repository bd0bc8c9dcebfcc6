import { COULEURS } from "./styleMaison";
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
