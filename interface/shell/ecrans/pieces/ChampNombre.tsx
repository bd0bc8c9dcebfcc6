import { useState } from "preact/hooks";

/** A typed decimal: spaces ignored, a comma or a point; null while the text is not a number yet. */
export function lireDecimal(texte: string): number | null {
  const nettoye = texte.replace(/[\s\u00A0\u202F]/g, "").replace(",", ".");
  if (nettoye === "") return 0;
  const n = Number(nettoye);
  return Number.isFinite(n) ? n : null;
}

/**
 * A number input that keeps exactly what is typed ("1," on the way to "1,5", an emptied
 * field) and hands over the value each time the text reads as a number. The text is
 * taken from the value again only when the field is not being typed in.
 */
export function ChampNombre({
  id,
  libelle,
  valeur,
  desactive,
  classe,
  onValeur,
}: {
  id: string;
  libelle: string;
  valeur: number;
  desactive?: boolean;
  classe?: string;
  onValeur: (n: number) => void;
}) {
  const [saisie, setSaisie] = useState<string | null>(null);
  const texte = saisie ?? String(valeur).replace(".", ",");
  const invalide = saisie !== null && lireDecimal(saisie) === null;
  return (
    <div class={classe ? `zivaro-champ ${classe}` : "zivaro-champ"}>
      <label for={id}>{libelle}</label>
      <input
        id={id}
        inputMode="decimal"
        autoComplete="off"
        class="formulaire-controle"
        disabled={desactive}
        aria-invalid={invalide}
        value={texte}
        onInput={(e) => {
          const t = e.currentTarget.value;
          setSaisie(t);
          const n = lireDecimal(t);
          if (n !== null) onValeur(n);
        }}
        onBlur={() => setSaisie(null)}
      />
    </div>
  );
}
