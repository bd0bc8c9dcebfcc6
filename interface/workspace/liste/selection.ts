/** The header check box and the selection it drives. */

/** Ticked only when every shown row is selected: hidden selected ids must not make it look complete. */
export function toutSelectionne(selection: ReadonlySet<string>, montres: readonly string[]): boolean {
  return montres.length > 0 && montres.every((id) => selection.has(id));
}

/** A click on the header box: clears when all shown rows are selected, else selects exactly the shown rows. */
export function basculerTout(selection: ReadonlySet<string>, montres: readonly string[]): Set<string> {
  return toutSelectionne(selection, montres) ? new Set() : new Set(montres);
}
