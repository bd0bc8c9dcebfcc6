import { describe, expect, it } from "vitest";
import { contientTransparence, dimensionsStockees, formatsCandidats, plusCourte } from "./regleImage";

describe("dimensionsStockees", () => {
  it.each([
    [800, 600, 800, 600],
    [1200, 1200, 1200, 1200],
    [1201, 400, 1200, 400],
    [4000, 3000, 1200, 900],
    [3000, 4000, 900, 1200],
    [1600, 1000, 1200, 750],
    [30000, 10, 1200, 1],
  ])("%i × %i → %i × %i", (largeur, hauteur, l, h) => {
    expect(dimensionsStockees({ largeur, hauteur })).toEqual({ largeur: l, hauteur: h });
  });
});

describe("décision de transparence et format", () => {
  const pixels = (...alphas: number[]) => new Uint8ClampedArray(alphas.flatMap((a) => [10, 20, 30, a]));

  it.each([
    ["tous opaques", pixels(255, 255, 255), false],
    ["un seul pixel à 254", pixels(255, 254, 255), true],
    ["le dernier pixel transparent", pixels(255, 255, 0), true],
    ["aucun pixel", pixels(), false],
  ])("%s", (_cas, donnees, attendu) => {
    expect(contientTransparence(donnees)).toBe(attendu);
  });

  it("une image transparente reste en PNG ; une opaque essaie aussi le JPEG et garde la plus courte", () => {
    expect(formatsCandidats(true)).toEqual(["image/png"]);
    expect(formatsCandidats(false)).toEqual(["image/png", "image/jpeg"]);
    expect(plusCourte(["data:image/png;base64,AAAA", "data:image/jpeg;base64,AA"])).toBe("data:image/jpeg;base64,AA");
    expect(plusCourte(["data:image/png;base64,AA", "data:image/jpeg;base64,AAAA"])).toBe("data:image/png;base64,AA");
  });
});
