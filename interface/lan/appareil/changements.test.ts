import { describe, expect, it } from "vitest";
import { appliquerChangements } from "./changements";
import { tablesRecues } from "./mutation";

const base = () =>
  tablesRecues({
    projets_freelance: [
      { id: "a", v: 1 },
      { id: "b", v: 1 },
    ],
    clients_pme_dev: [{ id: "c" }],
  });
const ids = (liste: Record<string, unknown>[] | undefined) => liste?.map((f) => `${f.id}${f.v ?? ""}`);

describe("changements laissés sur les tables lues", () => {
  it.each([
    ["une fiche changée garde sa place", { modifies: { projets_freelance: [{ id: "a", v: 2 }] } }, ["a2", "b1"]],
    ["une nouvelle passe en dernier", { modifies: { projets_freelance: [{ id: "n", v: 1 }] } }, ["a1", "b1", "n1"]],
    ["une supprimée part", { supprimes: { projets_freelance: ["a"] } }, ["b1"]],
    ["un id inconnu supprimé ne fait rien", { supprimes: { projets_freelance: ["z"] } }, ["a1", "b1"]],
    ["ce qui n'est pas une fiche est laissé", { modifies: { projets_freelance: [null, 3, "x"] } }, ["a1", "b1"]],
    ["une réponse sans forme ne change rien", "n'importe quoi", ["a1", "b1"]],
  ])("%s", (_nom, changements, attendus) => {
    const avant = base();
    const apres = appliquerChangements(avant, changements);
    expect(ids(apres.projets_freelance)).toEqual(attendus);
    // The tables read before are left as they were, and those nothing changed are the same arrays.
    expect(ids(avant.projets_freelance)).toEqual(["a1", "b1"]);
    expect(apres.clients_pme_dev).toBe(avant.clients_pme_dev);
  });

  it("beaucoup de fiches d'un coup : même résultat, une nouvelle répétée n'est ajoutée qu'une fois", () => {
    const nouvelles = Array.from({ length: 20 }, (_, i) => ({ id: `n${i}`, v: 1 }));
    const modifies = { projets_freelance: [{ id: "b", v: 2 }, ...nouvelles, { id: "n3", v: 2 }] };
    const apres = appliquerChangements(base(), { modifies, supprimes: { projets_freelance: ["a"] } });
    expect(ids(apres.projets_freelance)).toEqual(["b2", ...nouvelles.map((n) => (n.id === "n3" ? "n32" : `${n.id}1`))]);
  });

  it("une table hors des registres relayés est ignorée", () => {
    const apres = appliquerChangements(base(), { modifies: { comptes: [{ id: "pirate" }] } });
    expect(apres).not.toHaveProperty("comptes");
  });
});
