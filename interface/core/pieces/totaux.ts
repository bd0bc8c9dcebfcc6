/**
 * Totals of a piece. Each line's net amount is rounded to the currency first; VAT is then
 * worked out once per rate on the sum of the lines at that rate and rounded; the total
 * including tax is the sum of the two. A printed piece thus always adds up.
 */
import { arrondirMontant } from "./arrondi";
import type { LignePiece } from "./types";

export interface TvaParTaux {
  taux: number;
  base: number;
  montant: number;
}

export interface TotauxPiece {
  /** Net amount of each line, in line order. */
  lignes: number[];
  totalHt: number;
  tva: TvaParTaux[];
  totalTva: number;
  totalTtc: number;
}

const nombre = (v: unknown): number => (typeof v === "number" && Number.isFinite(v) ? v : 0);

/** Net amount of one line: quantity × unit price less its discount, rounded. */
export function montantLigne(ligne: LignePiece, devise: string): number {
  const remise = Math.min(Math.max(nombre(ligne.remise), 0), 100);
  return arrondirMontant(nombre(ligne.quantite) * nombre(ligne.prixUnitaire) * (1 - remise / 100), devise);
}

/** Totals of the lines; `avecTva` false ignores every line's rate (the business charges no VAT). */
export function calculerTotaux(lignes: readonly LignePiece[], devise: string, avecTva: boolean): TotauxPiece {
  const montants = lignes.map((l) => montantLigne(l, devise));
  const totalHt = arrondirMontant(
    montants.reduce((s, m) => s + m, 0),
    devise,
  );
  const bases = new Map<number, number>();
  if (avecTva) {
    lignes.forEach((l, i) => {
      const taux = nombre(l.tauxTva);
      if (taux > 0) bases.set(taux, (bases.get(taux) ?? 0) + (montants[i] ?? 0));
    });
  }
  const tva = [...bases.entries()]
    .sort(([a], [b]) => a - b)
    .map(([taux, base]) => ({
      taux,
      base: arrondirMontant(base, devise),
      montant: arrondirMontant((base * taux) / 100, devise),
    }));
  const totalTva = arrondirMontant(
    tva.reduce((s, t) => s + t.montant, 0),
    devise,
  );
  return { lignes: montants, totalHt, tva, totalTva, totalTtc: arrondirMontant(totalHt + totalTva, devise) };
}
