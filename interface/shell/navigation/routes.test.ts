import { describe, expect, it } from "vitest";
import { droitsDuRole } from "../../security/roles";
import { ROUTES, peutOuvrir, type CleEcran } from "./routes";

const principal = (role: string) => ({ droits: droitsDuRole(role), estSecondaire: false });
const secondaire = (role: string) => ({ droits: droitsDuRole(role), estSecondaire: true });

describe("who may open a screen", () => {
  const restreints: CleEcran[] = ["parametres", "equipe", "journal"];
  it.each([
    ["proprietaire", ["parametres", "equipe", "journal"]],
    ["gestionnaire", ["journal"]],
    ["operateur", []],
    ["lecteur", []],
    ["Proprietaire", []],
  ])("%s on the principal opens %j of the restricted screens", (role, attendus) => {
    expect(restreints.filter((e) => peutOuvrir(e, principal(role)))).toEqual(attendus);
  });

  it("no role opens a restricted screen on a secondary device, everyone opens the others", () => {
    for (const ecran of Object.keys(ROUTES) as CleEcran[]) {
      expect(peutOuvrir(ecran, secondaire("proprietaire"))).toBe(!restreints.includes(ecran));
    }
  });

  it("the quotes and invoices open for every role, on the principal and on a collaborator's device", () => {
    for (const role of ["lecteur", "operateur", "proprietaire"]) {
      expect(peutOuvrir("pieces", principal(role))).toBe(true);
      expect(peutOuvrir("pieces", secondaire(role))).toBe(true);
    }
  });

  it("the unrestricted screens open for the lowest role as for the owner", () => {
    expect(peutOuvrir("formation", principal("proprietaire"))).toBe(true);
    expect(peutOuvrir("formation", principal("lecteur"))).toBe(true);
  });
});

describe("route table", () => {
  it("secondary screens show the contextual bar and no bottom bar, the main ones the reverse; all but the dashboard lead home", () => {
    for (const route of Object.values(ROUTES)) {
      expect(route.afficherBarreContextuelle).toBe(route.estSecondaire);
      expect(route.afficherBarreInferieure).toBe(!route.estSecondaire);
      expect(route.barresRequises).toContain(route.estSecondaire ? "contextuelle" : "inferieure");
      expect(route.afficherBoutonAccueil).toBe(route.ecran !== "accueil");
    }
  });
});
