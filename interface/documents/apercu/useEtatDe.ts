import { useState } from "preact/hooks";

/**
 * State that belongs to one key (a document, the PDF of a description): under another key it
 * reads `initial` again, and a value set under an older key, late, is never shown. Nothing has
 * to reset it.
 *
 * The preview keys its state this way rather than by remounting a keyed component: the
 * orientation radios share the tool bar with the zoom and page controls, and a remount would
 * take the focus away from the radio just chosen.
 */
export function useEtatDe<T>(cle: string, initial: T): [T, (valeur: T) => void] {
  const [etat, setEtat] = useState({ cle, valeur: initial });
  return [etat.cle === cle ? etat.valeur : initial, (valeur: T) => setEtat({ cle, valeur })];
}
