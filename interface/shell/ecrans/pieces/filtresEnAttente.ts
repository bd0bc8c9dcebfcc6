/** Filters chosen elsewhere (a home card) for the pieces list that opens next. */
import type { FiltresPieces } from "../../../core/pieces/suivi";

let enAttente: FiltresPieces | null = null;

export function deposerFiltres(filtres: FiltresPieces): void {
  enAttente = filtres;
}

/** The waiting filters, once: a later visit starts unfiltered. */
export function prendreFiltres(): FiltresPieces | null {
  const filtres = enAttente;
  enAttente = null;
  return filtres;
}
