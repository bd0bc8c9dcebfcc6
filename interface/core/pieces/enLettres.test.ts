import { describe, expect, it } from "vitest";
import { entierEnLettres, montantEnLettres } from "./enLettres";

describe("entierEnLettres", () => {
  it.each([
    [0, "zéro"],
    [1, "un"],
    [16, "seize"],
    [17, "dix-sept"],
    [21, "vingt et un"],
    [22, "vingt-deux"],
    [70, "soixante-dix"],
    [71, "soixante et onze"],
    [77, "soixante-dix-sept"],
    [80, "quatre-vingts"],
    [81, "quatre-vingt-un"],
    [91, "quatre-vingt-onze"],
    [99, "quatre-vingt-dix-neuf"],
    [100, "cent"],
    [101, "cent un"],
    [200, "deux cents"],
    [201, "deux cent un"],
    [280, "deux cent quatre-vingts"],
    [1000, "mille"],
    [1001, "mille un"],
    [2000, "deux mille"],
    [80_000, "quatre-vingt mille"],
    [200_000, "deux cent mille"],
    [250_300, "deux cent cinquante mille trois cents"],
    [1_000_000, "un million"],
    [1_500_000, "un million cinq cent mille"],
    [200_000_000, "deux cents millions"],
    [80_000_000, "quatre-vingts millions"],
    [3_000_000_000, "trois milliards"],
    [1_000_000_000_000, "mille milliards"],
  ])("%i → %s", (n, texte) => {
    expect(entierEnLettres(n)).toBe(texte);
  });

  it("refuses what is not a whole non-negative number", () => {
    expect(() => entierEnLettres(1.5)).toThrow(RangeError);
    expect(() => entierEnLettres(-1)).toThrow(RangeError);
  });
});

describe("montantEnLettres", () => {
  it.each([
    [1, "XAF", "un franc CFA"],
    [150_000, "XOF", "cent cinquante mille francs CFA"],
    [2_000_000, "FCFA", "deux millions de francs CFA"],
    [2_000_100, "XAF", "deux millions cent francs CFA"],
    [12.5, "CDF", "douze francs congolais et cinquante centimes"],
    [-500, "XAF", "moins cinq cents francs CFA"],
  ])("%d %s → %s", (montant, devise, texte) => {
    expect(montantEnLettres(montant, devise)).toBe(texte);
  });
});
