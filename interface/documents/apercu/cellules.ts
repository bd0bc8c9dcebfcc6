/** Effective placement of each header, body and totals cell of the drawn sheet. */
import type { DescriptionDocument } from "../description";
import { MARGES_DENSITE, type AlignementHorizontal, type Densite, type ReglageCellule } from "../preferencesTableau";

export type ReglageEffectif = Required<ReglageCellule>;

function completer(
  reglage: ReglageCellule | undefined,
  description: DescriptionDocument,
  colonne: number,
): ReglageEffectif {
  return {
    h: reglage?.h ?? description.alignements?.[colonne] ?? "left",
    v: reglage?.v ?? "middle",
    pad: reglage?.pad ?? description.densiteTableau ?? "normal",
  };
}

export function reglageEntete(description: DescriptionDocument, colonne: number): ReglageEffectif {
  return completer(description.alignementsEntetes?.[colonne], description, colonne);
}

/** `indexDocument` counts rows over the whole document, not within the shown sheet. */
export function reglageCorps(
  description: DescriptionDocument,
  indexDocument: number,
  colonne: number,
): ReglageEffectif {
  return completer(description.alignementsCellules?.[indexDocument]?.[colonne], description, colonne);
}

/** Totals follow their column only; the label cell leads on the left and the figures line up right. */
export function alignementTotaux(description: DescriptionDocument, colonne: number): AlignementHorizontal {
  return description.alignements?.[colonne] ?? (colonne === 0 ? "left" : "right");
}

/** CSS padding of a density, vertical then horizontal. */
export function margeDensite(densite: Densite): string {
  const { vertical, horizontal } = MARGES_DENSITE[densite];
  return `${vertical}px ${horizontal}px`;
}
