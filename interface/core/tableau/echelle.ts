/** The chart's vertical scale: round bounds that hold every value, zero included, and short labels. */

/** The smallest of 1, 2, 2.5, 5 × 10ⁿ not below `n`. */
function pasRond(n: number): number {
  const puissance = 10 ** Math.floor(Math.log10(n));
  for (const m of [1, 2, 2.5, 5, 10]) if (m * puissance >= n) return m * puissance;
  return 10 * puissance;
}

export interface Echelle {
  min: number;
  max: number;
  /** From `min` to `max`, evenly spaced. */
  graduations: number[];
}

/** About four steps. */
export function echelle(valeurs: readonly number[]): Echelle {
  const haut = Math.max(0, ...valeurs);
  const bas = Math.min(0, ...valeurs);
  // Nothing to show: the zero line alone, with room above it.
  if (haut === bas) return { min: 0, max: 1, graduations: [0] };
  const pas = pasRond((haut - bas) / 4);
  const min = Math.floor(bas / pas) * pas;
  const max = Math.ceil(haut / pas) * pas;
  const graduations: number[] = [];
  for (let v = min; v <= max + pas / 2; v += pas) graduations.push(Math.round(v));
  return { min, max, graduations };
}

/** "1,2 M", "250 k", "-40 k", "0": an axis label, not an amount to read to the unit. */
export function montantCourt(n: number): string {
  const abs = Math.abs(n);
  const signe = n < 0 ? "-" : "";
  const [diviseur, suffixe] = abs >= 1e9 ? [1e9, " Md"] : abs >= 1e6 ? [1e6, " M"] : abs >= 1e3 ? [1e3, " k"] : [1, ""];
  const valeur = abs / diviseur;
  const texte = (valeur >= 100 || Number.isInteger(valeur) ? Math.round(valeur) : Math.round(valeur * 10) / 10)
    .toString()
    .replace(".", ",");
  return signe + texte + suffixe;
}
