import { describe, expect, it } from "vitest";
import { arrondirMontant } from "./arrondi";
import { calculerTotaux } from "./totaux";
import type { LignePiece } from "./types";

const ligne = (quantite: number, prixUnitaire: number, remise = 0, tauxTva = 0): LignePiece => ({
  designation: "Prestation",
  detail: "",
  quantite,
  unite: "forfait",
  prixUnitaire,
  remise,
  tauxTva,
});

describe("arrondirMontant", () => {
  it.each([
    [0.5, "XAF", 1],
    [1.49, "XOF", 1],
    [2.5, "FCFA", 3],
    [-2.5, "XAF", -3],
    [2.675, "CDF", 2.68],
    [1.005, "CDF", 1.01],
    [Number.NaN, "XAF", 0],
  ])("%d %s → %d", (valeur, devise, attendu) => {
    expect(arrondirMontant(valeur, devise)).toBe(attendu);
  });
});

describe("calculerTotaux", () => {
  it("rounds each line before adding, so the printed lines add up to the total", () => {
    // 3 × 333.5 = 1000.5 → 1001 ; 0.5 → 1 : the total is 1002, not round(1001) = 1001.
    const t = calculerTotaux([ligne(3, 333.5), ligne(1, 0.5)], "XAF", false);
    expect(t.lignes).toEqual([1001, 1]);
    expect(t.totalHt).toBe(1002);
    expect(t.totalTtc).toBe(1002);
  });

  it("applies the discount and ignores rates when the business charges no VAT", () => {
    const t = calculerTotaux([ligne(2, 150_000, 10, 18)], "XOF", false);
    expect(t).toMatchObject({ totalHt: 270_000, tva: [], totalTva: 0, totalTtc: 270_000 });
  });

  it("works VAT out once per rate on the sum of that rate's lines", () => {
    const t = calculerTotaux([ligne(1, 1003, 0, 18), ligne(1, 1003, 0, 18), ligne(1, 500, 0, 5)], "XAF", true);
    // Rounded per line, 180.54 twice would give 362; on the sum, 2006 × 18 % = 361.08 gives 361.
    expect(t.tva).toEqual([
      { taux: 5, base: 500, montant: 25 },
      { taux: 18, base: 2006, montant: 361 },
    ]);
    expect(t.totalTtc).toBe(2506 + 386);
  });

  it("keeps the decimals of a currency that has them", () => {
    const t = calculerTotaux([ligne(1.5, 10.33, 0, 16)], "CDF", true);
    expect(t.totalHt).toBe(15.5);
    expect(t.totalTva).toBe(2.48);
    expect(t.totalTtc).toBe(17.98);
  });
});
