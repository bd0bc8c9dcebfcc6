import { describe, expect, it } from "vitest";
import { droitsDuRole } from "../../security/roles";
import { ETAT_INITIAL } from "../navigation/etatCoquille";
import { entreesBarreInferieure, entreesBarreLaterale, sectionsTiroirModules, sectionsTiroirPlus } from "./entreesMenu";

const etat = (role: string, estSecondaire = false) => ({
  ...ETAT_INITIAL,
  acces: { droits: droitsDuRole(role), estSecondaire },
});
const outils = (sections: { titre: string; entrees: readonly { libelle: string }[] }[]) =>
  sections.find((s) => s.titre === "Administration & Outils")!.entrees.map((e) => e.libelle);

describe("menus per role", () => {
  it.each([
    [
      "proprietaire",
      false,
      ["Paramètres", "Équipe & Wi-Fi", "Journal SHA-256"],
      ["Tableau de bord", "Paramètres", "Équipe & Wi-Fi", "Journal SHA-256"],
      ["Équipe & Wi-Fi", "Journal SHA-256"],
    ],
    ["gestionnaire", false, ["Journal SHA-256"], ["Tableau de bord", "Journal SHA-256"], ["Journal SHA-256"]],
    ["operateur", false, [], ["Tableau de bord"], []],
    ["proprietaire", true, [], ["Tableau de bord"], []],
  ])("%s (secondary: %s)", (role, secondaire, tiroir, plus, laterale) => {
    const e = etat(role, secondaire);
    expect(outils(sectionsTiroirModules(e))).toEqual([...tiroir, "Formation", "Aide interactive", "À propos"]);
    expect(outils(sectionsTiroirPlus(e))).toEqual([...plus, "Formation", "Aide", "À propos"]);
    expect(
      entreesBarreLaterale(e)
        .filter((x) => !x.cle.startsWith("module"))
        .map((x) => x.libelle),
    ).toEqual([
      "Accueil",
      // The quotes and invoices, for every role, on the principal as on a collaborator's device.
      "Devis & Factures",
      ...laterale,
      "Formation",
      "Aide",
      "À propos",
    ]);
  });

  it("the sidebar never offers the settings screen, even when it exists", () => {
    expect(entreesBarreLaterale(etat("proprietaire")).some((x) => x.cle === "parametres")).toBe(false);
  });

  it("the bottom bar holds modules 1–3 by short name; the Plus drawer modules 4–5; the current module is active", () => {
    const e = { ...etat("lecteur"), ecran: "module" as const, moduleId: "module2" };
    expect(entreesBarreInferieure(e).map((x) => [x.cle, x.actif])).toEqual([
      ["module1", false],
      ["module2", true],
      ["module3", false],
    ]);
    expect(entreesBarreInferieure(e)[0]!.libelleCourt).toBe("Projets & Devis");
    expect(sectionsTiroirPlus(e)[0]!.entrees.map((x) => x.cle)).toEqual(["module4", "module5", "pieces"]);
  });
});
