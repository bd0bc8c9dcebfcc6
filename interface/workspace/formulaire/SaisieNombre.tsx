import { useState } from "preact/hooks";
import { afficherNombreSaisi, lireNombreSaisi } from "../../core/nombres";

/**
 * `entier` and `montant` entry: the text as typed while focused, grouped digits otherwise.
 * Focus swaps the grouped text for the raw one at once, in the input itself, and selects
 * it: left to the next render, or with the caret put back at the end, the swap undid a
 * select-all made around the focus (select-then-focus, as some input tools do), so that
 * the next keystrokes were added to the old amount ("150 000 900 000").
 */
export function SaisieNombre({
  id,
  valeur,
  onValeur,
  ...attributs
}: {
  id: string;
  valeur: unknown;
  onValeur: (valeur: number | "") => void;
  placeholder: string;
  title: string;
  class: string;
  "aria-describedby": string | undefined;
  "aria-invalid": boolean;
  "aria-required": boolean;
}) {
  const [saisie, setSaisie] = useState<string | null>(null);
  return (
    <input
      {...attributs}
      id={id}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      value={saisie ?? afficherNombreSaisi(valeur, false)}
      onFocus={(e) => {
        const champ = e.currentTarget;
        const brut = afficherNombreSaisi(valeur, true);
        if (champ.value !== brut) {
          // Selected whole, as a Tab into a field does: the next keystroke replaces the
          // amount; a pointer press still puts the caret where it lands, after this.
          champ.value = brut;
          champ.select();
        }
        setSaisie(brut);
      }}
      onBlur={() => setSaisie(null)}
      onInput={(e) => {
        const texte = e.currentTarget.value;
        setSaisie(texte);
        onValeur(lireNombreSaisi(texte, false));
      }}
    />
  );
}
