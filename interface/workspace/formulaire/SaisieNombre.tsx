import { useState } from "preact/hooks";
import { afficherNombreSaisi, lireNombreSaisi } from "../../core/nombres";

/** `entier` and `montant` entry: the text as typed while focused, grouped digits otherwise. */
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
      onFocus={() => setSaisie(afficherNombreSaisi(valeur, true))}
      onBlur={() => setSaisie(null)}
      onInput={(e) => {
        const texte = e.currentTarget.value;
        setSaisie(texte);
        onValeur(lireNombreSaisi(texte, false));
      }}
    />
  );
}
