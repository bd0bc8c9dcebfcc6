import { describe, expect, it } from "vitest";
import { empilerHistorique, entreesEgales, resoudreRetour, type EntreeNavigation } from "./historique";

describe("navigation entries", () => {
  it.each<[EntreeNavigation, EntreeNavigation, boolean]>([
    [{ ecran: "module", moduleId: "module1" }, { ecran: "module", moduleId: "module1" }, true],
    [{ ecran: "module", moduleId: "module1" }, { ecran: "module", moduleId: "module2" }, false],
    [{ ecran: "aide" }, { ecran: "aide", moduleId: "", sousRubrique: "" }, true],
    [{ ecran: "aide" }, { ecran: "aide", sousRubrique: "x" }, false],
  ])("%j = %j is %s", (a, b, egal) => expect(entreesEgales(a, b)).toBe(egal));
});

describe("history push", () => {
  it("going to the entry already shown leaves the history unchanged", () => {
    const historique = [{ ecran: "accueil" } as const];
    const m1 = { ecran: "module", moduleId: "module1" } as const;
    expect(empilerHistorique(historique, m1, m1)).toBe(historique);
  });

  it("keeps only the last 40 entries after 45 distinct navigations", () => {
    let historique: readonly EntreeNavigation[] = [];
    let courante: EntreeNavigation = { ecran: "accueil" };
    for (let i = 1; i <= 45; i++) {
      const cible: EntreeNavigation = { ecran: "module", moduleId: `m${i}` };
      historique = empilerHistorique(historique, courante, cible);
      courante = cible;
    }
    expect(historique).toHaveLength(40);
    expect(historique[0]).toEqual({ ecran: "module", moduleId: "m5" });
    expect(historique[39]).toEqual({ ecran: "module", moduleId: "m44" });
  });
});

describe("back resolution", () => {
  it.each<[string, EntreeNavigation[], EntreeNavigation, EntreeNavigation | null, number]>([
    ["pops the last entry", [{ ecran: "accueil" }, { ecran: "aide" }], { ecran: "apropos" }, { ecran: "aide" }, 1],
    [
      "drops a sub-section first",
      [],
      { ecran: "module", moduleId: "m2", sousRubrique: "s" },
      { ecran: "module", moduleId: "m2" },
      0,
    ],
    ["leads home from any other screen", [], { ecran: "journal" }, { ecran: "accueil" }, 0],
    ["does nothing on the bare home screen", [], { ecran: "accueil" }, null, 0],
  ])("%s", (_cas, historique, courante, precedente, reste) => {
    const resolu = resoudreRetour(historique, courante);
    expect(resolu?.precedente ?? null).toEqual(precedente);
    if (resolu) expect(resolu.historique).toHaveLength(reste);
  });
});
