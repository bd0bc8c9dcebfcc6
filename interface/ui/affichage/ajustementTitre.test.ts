import { describe, expect, it } from "vitest";
import { BORNES_ENTETE, BORNES_VERROUILLAGE, ajuster, pasSuivant, type EtatTitre } from "./ajustementTitre";

describe("title fitting", () => {
  it("a name that never fits shrinks to 11.2 px, then tightens to -0.04 em, then shrinks to 10 px and stays", () => {
    const vus: EtatTitre[] = [];
    const final = ajuster(BORNES_ENTETE, (etat) => (vus.push(etat), true));
    expect(final).toEqual({ taillePx: 10, espacementEm: -0.04 });
    const premierResserre = vus.findIndex((e) => e.espacementEm < 0);
    expect(vus[premierResserre - 1]).toEqual({ taillePx: 11.2, espacementEm: 0 });
    expect(vus.slice(0, premierResserre).every((e) => e.espacementEm === 0)).toBe(true);
    expect(vus.filter((e) => e.taillePx < 11.2).every((e) => e.espacementEm === -0.04)).toBe(true);
    expect(pasSuivant(final, BORNES_ENTETE)).toBeNull();
  });

  it("stops at the first setting that fits", () => {
    // Text width grows with size and spacing; the box is 200 px.
    const largeur = (e: EtatTitre) => 14 * e.taillePx * (1 + e.espacementEm);
    const final = ajuster(BORNES_ENTETE, (e) => largeur(e) - 200 > 0.5);
    expect(final).toEqual({ taillePx: 14.1, espacementEm: 0 });
  });

  it("a title that fits keeps its starting size", () => {
    expect(ajuster(BORNES_ENTETE, () => false)).toEqual({ taillePx: 16.5, espacementEm: 0 });
  });

  it("the lock screen's bounds run from 20 px to 14 px", () => {
    expect(ajuster(BORNES_VERROUILLAGE, () => true)).toEqual({ taillePx: 14, espacementEm: -0.04 });
  });
});
