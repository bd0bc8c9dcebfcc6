import { expect, it } from "vitest";
import { nomDossier, nomDossierApplication } from "./nomDossier";

it("nomDossierApplication garde le nom du produit", () => {
  expect(nomDossierApplication).toBe("ZIVARO Orbelle Pro");
});

it.each([
  ["Élan Café Brazzaville", "Elan Cafe Brazzaville"],
  ["  Ça/va: bien?  ", "Cava bien"],
  ["ZIVARO_Orbelle-Pro 2", "ZIVARO_Orbelle-Pro 2"],
  ["Œuvre", "uvre"],
  ["日本語", "ZIVARO"],
  ["   ", "ZIVARO"],
  ["", "ZIVARO"],
])("nomDossier(%j) = %j", (entree, attendu) => {
  expect(nomDossier(entree)).toBe(attendu);
});
