import { expect, test } from "@playwright/test";

type Api = import("../harnais/stockage").ApiStockage;
type Fenetre = { zivaroStockage: Api };
const TABLE = "projets_freelance";

test.beforeEach(async ({ page }) => {
  await page.goto("/harnais/stockage.html");
  await expect(page.locator("body[data-pret=oui]")).toBeAttached();
  await page.evaluate(() => (window as unknown as Fenetre).zivaroStockage.reinitialiser());
});

test("une sauvegarde ou une suppression dont la ligne de journal échoue ne laisse rien", async ({ page }) => {
  const resultat = await page.evaluate(async (table) => {
    const api = (window as unknown as Fenetre).zivaroStockage;
    await api.enregistrerFiche(table, { id: "f1", nom_client: "avant" }, "u");
    await api.supprimerFiches(table, ["f2"], "u");
    api.figerHasard();
    await api.ajouterJournal("u", "MAJ_PARAMETRES", "structure", "");
    const avant = JSON.stringify(
      await Promise.all([api.lireTable(table), api.lireTable("meta"), api.lireTable("journal")]),
    );

    const erreurs: string[] = [];
    const tentatives = [
      () => api.enregistrerFiche(table, { id: "f1", op_uuid: "op-x", nom_client: "après" }, "u"),
      () => api.enregistrerFiche(table, { id: "f2", op_uuid: "op-y" }, "u"),
      () => api.supprimerFiches(table, ["f1"], "u"),
    ];
    for (const tentative of tentatives) {
      await tentative().then(
        () => erreurs.push("réussite"),
        (e: Error) => erreurs.push(e.name),
      );
    }
    const apres = JSON.stringify(
      await Promise.all([api.lireTable(table), api.lireTable("meta"), api.lireTable("journal")]),
    );
    return { erreurs, inchange: apres === avant, verification: await api.verifierJournal() };
  }, TABLE);

  expect(resultat.erreurs).toEqual(["ConstraintError", "ConstraintError", "ConstraintError"]);
  expect(resultat.inchange).toBe(true);
  expect(resultat.verification).toEqual({ intact: true, total: 3 });
});

test("sauvegarde, suppression et restauration réussies écrivent fiche, tombstone et journal ensemble", async ({
  page,
}) => {
  const resultat = await page.evaluate(async (table) => {
    const api = (window as unknown as Fenetre).zivaroStockage;
    const fiche = await api.enregistrerFiche(table, { nom_client: "Clinique" }, "awa");
    await api.enregistrerFiche(table, { id: fiche.id, quantite: 2 }, "awa");
    await api.supprimerFiches(table, [fiche.id, "absent"], "awa");
    const recree = await api.enregistrerFiche(table, { id: fiche.id }, "awa");
    const restauration = await api.restaurerBase(
      { offres_services_dev: [{ id: "o1" }], structure: { nomOrganisme: "X" } },
      "awa",
    );
    return {
      version: recree.version_enregistrement,
      tombstones: (await api.lireTombstones()).map((t) => t.id),
      actions: (await api.lireJournal()).map((e) => `${e.action} ${e.details}`),
      restauration,
      verification: await api.verifierJournal(),
    };
  }, TABLE);

  expect(resultat.version).toBe(1);
  expect(resultat.tombstones).toEqual(["absent"]);
  expect(resultat.actions).toEqual([
    "CREATION version=1",
    "MODIFICATION version=2",
    "SUPPRESSION_GROUPEE nb=2",
    "CREATION version=1",
    "RESTAURATION_SAUVEGARDE tables=1;lignes=1",
  ]);
  expect(resultat.restauration).toEqual({ tablesRestaurees: 1, lignesRestaurees: 1, structure: { nomOrganisme: "X" } });
  expect(resultat.verification).toEqual({ intact: true, total: 5 });
});

for (const [cas, contenu] of [
  [
    "une fiche sans identifiant",
    { projets_freelance: [{ id: "n1" }], offres_services_dev: [{ id: "n2" }, { nom: "sans id" }] },
  ],
  ["une valeur qui n'est pas une fiche", { projets_freelance: [{ id: "n1" }], clients_pme_dev: [42] }],
] as const) {
  test(`une restauration qui échoue à mi-chemin (${cas}) ne change rien`, async ({ page }) => {
    const resultat = await page.evaluate(async (contenu) => {
      const api = (window as unknown as Fenetre).zivaroStockage;
      await api.genererExemples("u");
      await api.ecrireParametre("structure", { nomOrganisme: "Avant" });
      const lire = async () =>
        JSON.stringify(
          await Promise.all(
            ["projets_freelance", "offres_services_dev", "clients_pme_dev", "journal", "meta", "parametres"].map((t) =>
              api.lireTable(t),
            ),
          ),
        );
      const avant = await lire();
      const echec = await api.restaurerBase({ ...contenu, structure: { nomOrganisme: "Après" } }, "u").then(
        () => "réussite",
        (e: Error) => e.name,
      );
      return { echec, inchange: (await lire()) === avant };
    }, contenu);
    expect(resultat.echec).toBe("DataError");
    expect(resultat.inchange).toBe(true);
  });
}

test("des écritures lancées ensemble dans la même milliseconde gardent une chaîne intacte, dans l'ordre d'écriture", async ({
  page,
}) => {
  const resultat = await page.evaluate(async (table) => {
    const api = (window as unknown as Fenetre).zivaroStockage;
    api.figerHorloge(Date.parse("2026-11-24T09:15:02.417Z"));
    await Promise.all(
      Array.from({ length: 20 }, (_, i) =>
        i % 2 === 0
          ? api.enregistrerFiche(table, { id: `f${i}` }, "u")
          : api.ajouterJournal("u", "MAJ_PARAMETRES", "structure", `n=${i}`),
      ),
    );
    const journal = await api.lireJournal();
    return {
      cibles: journal.map((e) => (e.action === "CREATION" ? e.cible.split(":")[1] : e.details)),
      horodatages: journal.map((e) => e.horodatage),
      verification: await api.verifierJournal(),
    };
  }, TABLE);

  expect(resultat.cibles).toEqual(Array.from({ length: 20 }, (_, i) => (i % 2 === 0 ? `f${i}` : `n=${i}`)));
  expect(new Set(resultat.horodatages).size).toBe(20);
  expect([...resultat.horodatages].sort()).toEqual(resultat.horodatages);
  expect(resultat.verification).toEqual({ intact: true, total: 20 });
});

test("la vérification par lots rend chaque entrée une fois malgré des horodatages égaux et situe l'anomalie", async ({
  page,
}) => {
  const resultat = await page.evaluate(async () => {
    const api = (window as unknown as Fenetre).zivaroStockage;
    const base = await api.ouvrirBase();
    let precedent = api.EMPREINTE_INITIALE;
    for (let i = 0; i < 10; i++) {
      const contenu = {
        hash_precedent: precedent,
        horodatage: `2026-01-01T00:00:00.00${Math.floor(i / 4)}Z`,
        utilisateur: "u",
        action: "A",
        cible: "c",
        details: String(i),
      };
      const entree = { id: `id-${i}`, ...contenu, hash_courant: api.empreinteEntree(contenu) };
      await base.put("journal", entree);
      precedent = entree.hash_courant;
    }
    const ordre: string[] = [];
    await api.parcourirJournal(3, (lot) => (ordre.push(...lot.map((e) => e.id)), true));
    const intact = await api.verifierJournal(3);
    const entrees = await api.lireJournal();
    await base.put("journal", { ...entrees[6], details: "modifié" });
    return { ordre, intact, apresAlteration: await api.verifierJournal(3) };
  });

  expect(resultat.ordre).toEqual(Array.from({ length: 10 }, (_, i) => `id-${i}`));
  expect(resultat.intact).toEqual({ intact: true, total: 10 });
  expect(resultat.apresAlteration).toEqual({ intact: false, total: 10, anomalieIndex: 6 });
});
