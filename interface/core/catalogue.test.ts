import { describe, expect, it } from "vitest";
import { champParCle, MODULES, moduleParId, moduleParTable } from "./catalogue";
import { analyserDate } from "./dates";

describe("recherches", () => {
  it.each([
    ["module3", "module3"],
    ["module9", "module1"],
    ["", "module1"],
    [undefined, "module1"],
  ])("le module d'identifiant %j est %s", (id, attendu) => {
    expect(moduleParId(id).id).toBe(attendu);
  });

  it.each([
    ["clients_pme_dev", "module4"],
    ["caisse_freelance_dev", "module5"],
    ["comptes", undefined],
  ])("le module de la table %s est %s", (table, attendu) => {
    expect(moduleParTable(table)?.id).toBe(attendu);
  });

  it("trouve un champ par sa clé", () => {
    expect(champParCle(moduleParId("module1"), "statut")?.libelle).toBe("Avancement");
    expect(champParCle(moduleParId("module1"), "montant")).toBeUndefined();
  });
});

// Consistency of the fixed data: every reference inside a module points at something that exists.
describe.each(MODULES.map((m) => [m.id, m] as const))("%s est cohérent", (_id, module) => {
  const cles = module.champs.map((c) => c.cle);

  it("a un champ statut avec options, des clés uniques, et colonnes et tri sur ses champs", () => {
    expect(module.champs.filter((c) => c.type === "statut").map((c) => c.cle)).toEqual(["statut"]);
    expect(new Set(cles).size).toBe(cles.length);
    for (const cle of [...module.colonnes, module.triDefaut.colonne]) expect(cles).toContain(cle);
    for (const champ of module.champs) {
      expect(champ.options !== undefined).toBe(champ.type === "select" || champ.type === "statut");
      expect(champ.calcule !== undefined).toBe(champ.type === "calcule");
    }
  });

  it("a trois exemples conformes à ses champs", () => {
    expect(module.exemples).toHaveLength(3);
    for (const exemple of module.exemples) {
      for (const [cle, valeur] of Object.entries(exemple)) {
        const champ = champParCle(module, cle);
        expect(champ, cle).toBeDefined();
        if (!champ) continue;
        expect(champ.type).not.toBe("calcule");
        if (champ.options) expect(champ.options).toContain(valeur);
        if (champ.type === "date") expect(analyserDate(String(valeur)).valide).toBe(true);
        if (champ.type === "entier" || champ.type === "montant") expect(typeof valeur).toBe("number");
      }
      for (const champ of module.champs) {
        if (champ.obligatoire) expect(exemple[champ.cle], champ.cle).toBeDefined();
      }
    }
  });
});
