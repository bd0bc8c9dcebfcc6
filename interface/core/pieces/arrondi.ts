/** How amounts of a currency are rounded: the one rounding rule of commercial documents. */

/** Minor units per ISO code: the CFA francs have none, the Congolese franc two. */
const DECIMALES: Readonly<Record<string, number>> = { XAF: 0, XOF: 0, FCFA: 0, CDF: 2 };

/** Decimals kept for a currency (ISO code or the label shown); an unknown one keeps two. */
export function decimalesDevise(devise: string): number {
  return DECIMALES[devise.trim().toUpperCase()] ?? 2;
}

/**
 * Rounds half away from zero to the currency's decimals. Works on the decimal text of the
 * value so that 2.675 rounds to 2.68 and 0.5 to 1, where binary fractions would round down.
 */
export function arrondirMontant(valeur: number, devise: string): number {
  if (!Number.isFinite(valeur)) return 0;
  const d = decimalesDevise(devise);
  const signe = valeur < 0 ? -1 : 1;
  const decale = Math.round(Number(Math.abs(valeur) + "e" + d) + 1e-9);
  const resultat = signe * Number(decale + "e-" + d);
  return resultat === 0 ? 0 : resultat;
}
