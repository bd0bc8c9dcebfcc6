import { describe, expect, it } from "vitest";
import { calculerTranche } from "./tranche";

describe("tranche de lignes rendues", () => {
  it.each([
    {
      cas: "haut de page, corps à 300 px",
      haut: 300,
      vue: 800,
      ligne: 40,
      nombre: 10000,
      attendu: { debut: 0, fin: 29 },
    },
    { cas: "défilé de 4000 px", haut: -4000, vue: 800, ligne: 40, nombre: 10000, attendu: { debut: 85, fin: 136 } },
    { cas: "fin de liste", haut: -399000, vue: 800, ligne: 40, nombre: 10000, attendu: { debut: 9960, fin: 10000 } },
    { cas: "liste courte", haut: 100, vue: 800, ligne: 40, nombre: 5, attendu: { debut: 0, fin: 5 } },
    { cas: "liste vide", haut: 100, vue: 800, ligne: 40, nombre: 0, attendu: { debut: 0, fin: 0 } },
  ])("$cas", ({ haut, vue, ligne, nombre, attendu }) => {
    expect(calculerTranche(haut, vue, ligne, nombre)).toEqual(attendu);
  });
});
