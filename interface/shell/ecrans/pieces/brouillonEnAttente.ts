/**
 * A draft prepared from a register's record, handed to the pieces screen that opens next:
 * the navigation carries screens, not their content.
 */
import type { NouveauBrouillon } from "../../../core/pieces/derivees";

let enAttente: NouveauBrouillon | null = null;

export function deposerBrouillon(brouillon: NouveauBrouillon): void {
  enAttente = brouillon;
}

/** The waiting draft, once: a later visit starts on the list. */
export function prendreBrouillon(): NouveauBrouillon | null {
  const brouillon = enAttente;
  enAttente = null;
  return brouillon;
}
