import { describe, expect, it } from "vitest";
import { MODULES } from "../../core/catalogue";
import type { DefinitionChamp } from "../../core/catalogue/types";
import { apparierTelephone } from "./appariement";
import { presenterChamp } from "./presentationChamp";
import { dispositionLarge, formerRangees, gabaritChamp, pourcentages } from "./rangees";

const projets = MODULES.find((m) => m.id === "module1")!;
const champ = (c: Partial<DefinitionChamp>): DefinitionChamp => ({ cle: "x", libelle: "X", type: "texte", ...c });

describe("dispositionLarge", () => {
  it("registre des projets : cinq rangées aux pourcentages attendus", () => {
    const rangees = dispositionLarge(projets.champs).map((r) =>
      r.map((c) => [projets.champs[c.index]!.libelle, c.pourcent]),
    );
    expect(rangees).toEqual([
      [
        ["N° devis / projet", 20],
        ["Date démarrage", 20],
        ["Date livraison cible", 20],
        ["Client PME / Commerce", 40],
      ],
      [
        ["Livrable & périmètre", 40],
        ["Type de projet", 30],
        ["Nb jalons / packs", 10],
        ["Tarif unitaire", 20],
      ],
      [
        ["Budget total", 34],
        ["Acompte / Encaissé", 33],
        ["Reste à facturer", 33],
      ],
      [
        ["Paiement", 50],
        ["Avancement", 50],
      ],
      [[projets.champs[13]!.libelle, 100]],
    ]);
  });

  it("centre les champs compacts", () => {
    const cellules = dispositionLarge(projets.champs).flat();
    expect(cellules.filter((c) => c.compact).map((c) => projets.champs[c.index]!.cle)).toEqual(["quantite"]);
  });
});

describe("gabaritChamp", () => {
  it.each([
    [champ({ cle: "commentaire" }), "pleine_largeur", 100],
    [champ({ cle: "note_long" }), "pleine_largeur", 100],
    [champ({ cle: "nb_places", type: "texte" }), "compact", 10],
    [champ({ cle: "credits_ects" }), "compact", 10],
    [champ({ cle: "x", libelle: "Âge du patient" }), "compact", 10],
    [champ({ cle: "kilometrage", type: "entier" }), "modere", 20],
    [champ({ cle: "passagers", type: "entier" }), "compact", 10],
    [champ({ cle: "ref_dossier" }), "modere", 20],
    [champ({ cle: "categorie", type: "select", options: ["A"] }), "genereux", 30],
    [champ({ cle: "canal", type: "select", options: ["A"] }), "modere", 20],
    [champ({ cle: "x", libelle: "Nom complet" }), "etendu", 40],
    [champ({ cle: "x", libelle: "Adresse postale" }), "genereux", 30],
    [champ({ cle: "x", libelle: "Téléphone" }), "modere", 20],
    [champ({ cle: "delai", court: true }), "modere", 20],
    [champ({ cle: "delai" }), "genereux", 30],
  ])("%o → %s %s", (c, profil, poids) => {
    expect(gabaritChamp(c)).toEqual({ profil, poids });
  });
});

describe("formerRangees", () => {
  it.each([
    [
      [20, 20, 20, 40, 40, 30, 10, 20, 20, 20, 20, 20, 20, 100],
      [[0, 1, 2, 3], [4, 5, 6, 7], [8, 9, 10], [11, 12], [13]],
    ],
    [[40, 40, 20, 10], [[0, 1, 2, 3]]],
    [
      [100, 20],
      [[0], [1]],
    ],
    [
      [40, 40, 20, 40],
      [[0, 1, 2], [3]],
    ],
    [
      [20, 100, 30],
      [[0], [1], [2]],
    ],
  ])("%j → %j", (poids, attendu) => {
    expect(formerRangees(poids)).toEqual(attendu);
  });
});

describe("pourcentages", () => {
  it.each([
    [
      [20, 20, 20, 40],
      [20, 20, 20, 40],
    ],
    [
      [40, 30, 10, 20],
      [40, 30, 10, 20],
    ],
    [
      [20, 20, 20],
      [34, 33, 33],
    ],
    [
      [20, 20],
      [50, 50],
    ],
    [[30], [100]],
    [
      [20, 30, 20],
      [29, 43, 28],
    ],
    [
      [30, 30, 30, 20],
      [28, 27, 27, 18],
    ],
    [
      [40, 40, 20, 10],
      [36, 36, 18, 10],
    ],
    [
      [10, 10, 10, 85],
      [10, 10, 10, 70],
    ],
  ])("%j → %j", (poids, attendu) => {
    expect(pourcentages(poids)).toEqual(attendu);
  });
});

describe("apparierTelephone", () => {
  it.each([
    [
      [true, true, true],
      ["demie", "demie", "pleine"],
    ],
    [
      [true, false, true, true],
      ["pleine", "pleine", "demie", "demie"],
    ],
    [
      [false, true],
      ["pleine", "pleine"],
    ],
  ])("%j → %j", (compatibles, attendu) => {
    expect(apparierTelephone(compatibles)).toEqual(attendu);
  });

  it("registre des projets : seuls Paiement et Avancement partagent une ligne", () => {
    const largeurs = apparierTelephone(projets.champs.map((c) => presenterChamp(c, "FCFA").demiColonne));
    const demies = projets.champs.filter((_, i) => largeurs[i] === "demie").map((c) => c.libelle);
    expect(demies).toEqual(["Paiement", "Avancement"]);
  });
});
