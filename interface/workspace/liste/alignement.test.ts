import { describe, expect, it } from "vitest";
import { preferencesParDefaut, reglageCellule } from "../../documents/preferencesTableau";
import { appliquerReglage, cibleEntete, libelleCible, reglageAffiche, type CibleAlignement } from "./alignement";

const corps: CibleAlignement = { ligne: "r1", cle: "montant", entete: false, libelle: "Montant", position: 3 };

describe("barre d'alignement", () => {
  it.each([
    { cible: null, attendu: "Cliquez sur une cellule du tableau" },
    { cible: cibleEntete("montant", "Montant"), attendu: "En-tête · Montant" },
    { cible: corps, attendu: "Ligne 3 · Montant" },
  ])("libellé : $attendu", ({ cible, attendu }) => {
    expect(libelleCible(cible)).toBe(attendu);
  });

  it("sans cible : seul « Marges » agit, sur la densité du tableau", () => {
    const p = preferencesParDefaut();
    expect(appliquerReglage(p, null, "cellule", "h", "right")).toEqual(p);
    expect(appliquerReglage(p, null, "cellule", "pad", "confort").densiteGlobale).toBe("confort");
    expect(reglageAffiche(p, null, "montant")).toEqual({ h: "left", v: "middle", pad: "normal" });
  });

  it("colonne centrée puis « Droite » sur une cellule : cette cellule seule à droite", () => {
    let p = appliquerReglage(preferencesParDefaut(), corps, "colonne", "h", "center");
    p = appliquerReglage(p, corps, "cellule", "h", "right");
    expect(reglageCellule(p, "r1", "montant", "montant").h).toBe("right");
    expect(reglageCellule(p, "r2", "montant", "montant").h).toBe("center");
    expect(reglageAffiche(p, corps, "montant").h).toBe("right");
  });

  it("une cible d'en-tête en portée cellule règle la clé __header__::champ", () => {
    const p = appliquerReglage(preferencesParDefaut(), cibleEntete("date", "Date"), "cellule", "v", "top");
    expect(p.cellules).toEqual({ "__header__::date": { v: "top" } });
  });
});
