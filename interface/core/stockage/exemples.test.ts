import { beforeEach, describe, expect, it } from "vitest";
import { MODULES } from "../catalogue";
import { lireJournal } from "./journal";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { effacerExemples, genererExemples } from "./exemples";
import { enregistrerFiche, supprimerFiches } from "./fiches";
import { lireEnregistrement, lireTable } from "./lectures";
import { lireTombstones } from "./tombstones";

beforeEach(nouvelleBaseDeTest);

async function details(action: string): Promise<string[]> {
  return (await lireJournal()).filter((e) => e.action === action).map((e) => `${e.cible} ${e.details}`);
}

describe("genererExemples", () => {
  it("crée les 15 exemples une seule fois, champs calculés compris", async () => {
    expect(await genererExemples("u")).toBe(15);
    expect(await genererExemples("u")).toBe(0);
    expect(await details("GENERATION_EXEMPLES")).toEqual(["tous_modules nb=15", "tous_modules nb=0"]);

    for (const module of MODULES) {
      expect((await lireTable(module.table)).map((f) => f.id).sort()).toEqual(
        [1, 2, 3].map((n) => `ex-${module.id}-${n}`),
      );
    }
    const fiche = await lireEnregistrement("projets_freelance", "ex-module1-1");
    expect(fiche).toMatchObject({
      numero_projet: "ORB-PRJ-001",
      montant_total: 250000,
      reste_a_payer: 125000,
      op_uuid: "op-ex-module1-1",
      version_enregistrement: 1,
      est_exemple: true,
      est_formation: false,
    });
    expect(fiche!.cree_le).toBe(fiche!.modifie_le);
  });

  it("ramène un exemple supprimé en laissant son tombstone", async () => {
    await genererExemples("u");
    await supprimerFiches("projets_freelance", ["ex-module1-2"], "u");
    expect(await genererExemples("u")).toBe(1);
    expect((await lireTombstones()).map((t) => t.id)).toEqual(["ex-module1-2"]);
  });
});

describe("effacerExemples", () => {
  it("garde les fiches réelles et les exemples modifiés, sans tombstone", async () => {
    await genererExemples("u");
    await enregistrerFiche(
      "offres_services_dev",
      { id: "ex-module2-1", est_exemple: false, intitule_offre: "modifiée" },
      "u",
    );
    await enregistrerFiche("offres_services_dev", { est_exemple: false, intitule_offre: "réelle" }, "u");

    expect(await effacerExemples("u")).toBe(14);
    expect((await lireTable("offres_services_dev")).map((f) => f.intitule_offre).sort()).toEqual([
      "modifiée",
      "réelle",
    ]);
    expect(await lireTombstones()).toEqual([]);
    expect(await effacerExemples("u")).toBe(0);
    expect(await details("EFFACEMENT_EXEMPLES")).toEqual(["tous_modules nb=14", "tous_modules nb=0"]);
  });
});
