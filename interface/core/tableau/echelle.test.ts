import { describe, expect, it } from "vitest";
import { echelle, montantCourt } from "./echelle";

describe("échelle du graphique", () => {
  it.each([
    [[0, 0], { min: 0, max: 1, graduations: [0] }],
    [[410000, 28000, 382000], { min: 0, max: 600000, graduations: [0, 200000, 400000, 600000] }],
    [[30000, 60000, -30000], { min: -50000, max: 75000, graduations: [-50000, -25000, 0, 25000, 50000, 75000] }],
    [[-700], { min: -800, max: 0, graduations: [-800, -600, -400, -200, 0] }],
    [[7], { min: 0, max: 8, graduations: [0, 2, 4, 6, 8] }],
  ])("%j", (valeurs, attendu) => {
    expect(echelle(valeurs)).toEqual(attendu);
  });

  it.each([
    [0, "0"],
    [999, "999"],
    [1500, "1,5 k"],
    [125000, "125 k"],
    [-40000, "-40 k"],
    [1250000, "1,3 M"],
    [2e9, "2 Md"],
  ])("%d s'écrit %s", (n, attendu) => {
    expect(montantCourt(n)).toBe(attendu);
  });
});
