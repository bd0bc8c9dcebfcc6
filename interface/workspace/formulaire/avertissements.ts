/** Entries that can be saved but that the user must confirm first. */
import { valeurNumerique } from "../../core/nombres";
import type { ValeursFormulaire } from "./valeurs";

export interface AcompteExcessif {
  verse: number;
  budget: number;
}

/**
 * A deposit above the budget: the remaining amount then shows 0 (its formula floors at 0),
 * which hides the excess. Only for forms that have both fields.
 */
export function acompteExcessif(valeurs: ValeursFormulaire): AcompteExcessif | null {
  if (!("montant_verse" in valeurs) || !("montant_total" in valeurs)) return null;
  const verse = valeurNumerique(valeurs["montant_verse"]);
  const budget = valeurNumerique(valeurs["montant_total"]);
  return verse > budget ? { verse, budget } : null;
}
