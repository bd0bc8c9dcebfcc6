import { beforeEach, describe, expect, it } from "vitest";
import { lireJournal, verifierJournal } from "./journal";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { genererExemples } from "./exemples";
import { supprimerFiches } from "./fiches";
import { ecrireEnregistrement, ecrireParametre, lireParametre, lireTable } from "./lectures";
import { restaurerBase } from "./restauration";
import { lireTombstones } from "./tombstones";

const MODULE_TABLES = [
  "projets_freelance",
  "offres_services_dev",
  "hebergements_domaines",
  "clients_pme_dev",
  "caisse_freelance_dev",
];

beforeEach(async () => {
  await nouvelleBaseDeTest();
  await genererExemples("u");
  await supprimerFiches("clients_pme_dev", ["perdu"], "u");
  await ecrireEnregistrement("comptes", { id: "c1", identifiant: "awa" });
  await ecrireParametre("structure", { nomOrganisme: "Avant" });
});

async function etat(): Promise<unknown> {
  const tables = await Promise.all(
    [...MODULE_TABLES, "comptes", "journal", "meta", "parametres"].map((t) => lireTable(t)),
  );
  return tables;
}

describe("restaurerBase", () => {
  it("ne remplace que les tables présentes comme listes, telles quelles", async () => {
    const sauvegardee = {
      id: "s1",
      intitule_offre: "Pack",
      op_uuid: "op-s",
      version_enregistrement: 9,
      cree_le: "2020-01-01T00:00:00.000Z",
      autre: [1],
    };
    const avant = await Promise.all(MODULE_TABLES.map((t) => lireTable(t)));

    const resultat = await restaurerBase(
      {
        application: "x",
        offres_services_dev: [sauvegardee],
        projets_freelance: "pas une liste",
        structure: { nomOrganisme: "Après" },
      },
      "awa",
    );

    expect(resultat).toEqual({ tablesRestaurees: 1, lignesRestaurees: 1, structure: { nomOrganisme: "Après" } });
    expect(await lireTable("offres_services_dev")).toEqual([sauvegardee]);
    for (const [i, table] of MODULE_TABLES.entries()) {
      if (table !== "offres_services_dev") expect(await lireTable(table)).toEqual(avant[i]);
    }
    expect(await lireParametre("structure")).toEqual({ nomOrganisme: "Après" });
    expect(await lireTable("comptes")).toHaveLength(1);
    expect(await lireTombstones()).toHaveLength(1);
    const ligne = (await lireJournal()).at(-1)!;
    expect([ligne.utilisateur, ligne.action, ligne.cible, ligne.details]).toEqual([
      "awa",
      "RESTAURATION_SAUVEGARDE",
      "base_locale",
      "tables=1;lignes=1",
    ]);
    expect((await verifierJournal()).intact).toBe(true);
  });

  it("sans profil ni table, journalise zéro et rend structure nulle", async () => {
    expect(await restaurerBase({ structure: [1] }, "u")).toEqual({
      tablesRestaurees: 0,
      lignesRestaurees: 0,
      structure: null,
    });
    expect(await lireParametre("structure")).toEqual({ nomOrganisme: "Avant" });
    expect((await lireJournal()).at(-1)!.details).toBe("tables=0;lignes=0");
  });

  it.each([
    [
      "une fiche sans identifiant dans la deuxième table",
      { projets_freelance: [{ id: "n1" }], offres_services_dev: [{ id: "n2" }, { nom: "sans id" }] },
    ],
    ["une valeur qui n'est pas une fiche", { projets_freelance: [{ id: "n1" }], caisse_freelance_dev: [42] }],
    [
      "une valeur impossible à stocker",
      { projets_freelance: [{ id: "n1" }], clients_pme_dev: [{ id: "n3", f: () => 1 }] },
    ],
  ])("un échec à mi-chemin (%s) ne change rien", async (_cas, contenu) => {
    const avant = await etat();
    await expect(restaurerBase({ ...contenu, structure: { nomOrganisme: "Après" } }, "u")).rejects.toThrow();
    expect(await etat()).toEqual(avant);
  });
});
