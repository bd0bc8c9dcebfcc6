import { describe, expect, it } from "vitest";
import { dateChoisie, decalerAnnees, grilleMois, jourActif, moisAOuvrir } from "./calendrier";

const AUJOURDHUI = new Date(2026, 11, 14);

describe("calendrier", () => {
  it.each([
    [1925, -10, 1920],
    [2045, 10, 2050],
    [2000, 10, 2010],
    [1920, -10, 1920],
  ])("%i décalé de %i → %i", (annee, ecart, attendue) => {
    expect(decalerAnnees(annee, ecart)).toBe(attendue);
  });

  it.each([
    [2026, 12, 1, 31], // 1er décembre 2026 : un mardi
    [2026, 2, 6, 28], // 1er février 2026 : un dimanche
    [2028, 2, 1, 29],
    [2027, 3, 0, 31], // 1er mars 2027 : un lundi
  ])("%i-%i : %i cases vides, %i jours", (annee, mois, vides, jours) => {
    expect(grilleMois({ annee, mois })).toEqual({ vides, jours });
  });

  it.each([
    ["20/11/2030", { annee: 2030, mois: 11 }],
    ["31/02/2026", { annee: 2026, mois: 12 }],
    ["", { annee: 2026, mois: 12 }],
    ["05/03/1905", { annee: 1920, mois: 3 }],
  ])("ouvre %j sur %o", (texte, attendu) => {
    expect(moisAOuvrir(texte, AUJOURDHUI)).toEqual(attendu);
  });

  it("écrit le jour choisi sur deux chiffres et marque le jour du champ dans son mois seulement", () => {
    expect(dateChoisie(5, { annee: 2026, mois: 3 })).toBe("05/03/2026");
    expect(jourActif("20/11/2030", { annee: 2030, mois: 11 })).toBe(20);
    expect(jourActif("20/11/2030", { annee: 2030, mois: 10 })).toBeNull();
  });
});
