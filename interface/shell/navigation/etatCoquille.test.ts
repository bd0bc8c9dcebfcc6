import { describe, expect, it } from "vitest";
import { droitsDuRole } from "../../security/roles";
import { ETAT_INITIAL, reduireCoquille, type ActionCoquille, type EtatCoquille } from "./etatCoquille";
import { etapeRetour } from "./etapeRetour";

const acces = (role: string, estSecondaire = false) => ({ droits: droitsDuRole(role), estSecondaire });
const suite = (actions: ActionCoquille[], depart: EtatCoquille = ETAT_INITIAL) =>
  actions.reduce(reduireCoquille, depart);
const connecte = (role = "proprietaire", compteId = "A") =>
  suite([{ type: "deverrouiller", compteId, acces: acces(role) }]);

describe("navigate", () => {
  it("a refused screen is ignored: same state, nothing pushed", () => {
    const etat = connecte("operateur");
    expect(reduireCoquille(etat, { type: "naviguer", ecran: "journal" })).toBe(etat);
  });

  it("opening a module pushes home, closes the drawers and shows its list", () => {
    const etat = suite([{ type: "basculerTiroirModules" }, { type: "ouvrirModule", moduleId: "module3" }], connecte());
    expect(etat).toMatchObject({ ecran: "module", moduleId: "module3", vueModule: "liste", tiroirModules: false });
    expect(etat.historique).toEqual([{ ecran: "accueil" }]);
  });

  it("going home clears the history", () => {
    const etat = suite(
      [
        { type: "naviguer", ecran: "aide" },
        { type: "naviguer", ecran: "accueil" },
      ],
      connecte(),
    );
    expect(etat.historique).toEqual([]);
  });
});

describe("guard on a dirty form", () => {
  const sale = suite(
    [
      { type: "ouvrirModule", moduleId: "module1" },
      { type: "vueModule", vue: "formulaire" },
      { type: "sale", sale: true },
    ],
    connecte(),
  );
  const retenu = reduireCoquille(sale, { type: "naviguer", ecran: "aide" });

  it("holds the navigation back and keeps the form", () => {
    expect(retenu).toMatchObject({ ecran: "module", vueModule: "formulaire", actionEnAttente: { ecran: "aide" } });
    expect(reduireCoquille(retenu, { type: "continuerSaisie" })).toMatchObject({
      ecran: "module",
      sale: true,
      actionEnAttente: null,
    });
  });

  it("leaving without saving runs it and drops the dirty flag", () => {
    expect(reduireCoquille(retenu, { type: "quitterSansEnregistrer" })).toMatchObject({
      ecran: "aide",
      sale: false,
      actionEnAttente: null,
    });
  });

  it("a lock drops the pending action and the dirty flag", () => {
    expect(reduireCoquille(retenu, { type: "verrouiller" })).toMatchObject({
      actionEnAttente: null,
      sale: false,
      tiroirPlus: false,
    });
  });
});

describe("unlock", () => {
  const parcours = suite(
    [{ type: "naviguer", ecran: "journal" }, { type: "naviguer", ecran: "aide" }, { type: "verrouiller" }],
    connecte("proprietaire", "A"),
  );

  it("the same account lands home and keeps its history", () => {
    const etat = reduireCoquille(parcours, { type: "deverrouiller", compteId: "A", acces: acces("proprietaire") });
    expect(etat.ecran).toBe("accueil");
    expect(etat.historique.map((e) => e.ecran)).toEqual(["accueil", "journal"]);
  });

  it("another account starts with an empty history, so Back cannot reach the previous account's screens", () => {
    const etat = reduireCoquille(parcours, { type: "deverrouiller", compteId: "B", acces: acces("lecteur") });
    expect(etat.historique).toEqual([]);
    expect(reduireCoquille(etat, { type: "retour" })).toBe(etat);
  });
});

describe("back", () => {
  it.each([
    [{ calendrier: true, protection: true, conflits: true, tiroir: true }, "calendrier"],
    [{ calendrier: false, protection: true, conflits: true, tiroir: true }, "protection"],
    [{ calendrier: false, protection: false, conflits: true, tiroir: true }, "conflits"],
    [{ calendrier: false, protection: false, conflits: false, tiroir: true }, "tiroirs"],
    [{ calendrier: false, protection: false, conflits: false, tiroir: false }, "module"],
  ] as const)("with %j open, closes %s first", (couches, etape) => expect(etapeRetour(couches)).toBe(etape));

  it("pops to the previous module and selects it", () => {
    const etat = suite(
      [
        { type: "ouvrirModule", moduleId: "module2" },
        { type: "ouvrirModule", moduleId: "module4" },
        { type: "retour" },
      ],
      connecte(),
    );
    expect(etat).toMatchObject({ ecran: "module", moduleId: "module2", historique: [{ ecran: "accueil" }] });
  });
});
