import { readFile, writeFile } from "node:fs/promises";
import { expect, test, type Page } from "@playwright/test";
import { chiffrerParNode, dechiffrerParNode } from "../../interface/security/essais/sauvegardeParNode";

type Api = import("../harnais/sauvegarde").ApiSauvegarde;
type Fenetre = { zivaroSauvegarde: Api };

const PHRASE = "Mangue-Pointe-Noire 2026";
const TABLES = [
  "projets_freelance",
  "offres_services_dev",
  "hebergements_domaines",
  "clients_pme_dev",
  "caisse_freelance_dev",
];
const INVALIDE = "Phrase secrète incorrecte ou fichier de sauvegarde invalide.";

async function ouvrir(page: Page, requete = ""): Promise<void> {
  await page.goto("/harnais/sauvegarde.html" + requete);
  await expect(page.locator("body[data-pret=oui]")).toBeAttached();
}

/** Module tables, accounts, tombstones, invitations, profile and journal, as read back from the store. */
function etat(page: Page) {
  return page.evaluate(async (tables) => {
    const api = (window as unknown as Fenetre).zivaroSauvegarde;
    return {
      modules: await Promise.all(tables.map((t) => api.lireTable(t))),
      comptes: await api.lireTable("comptes"),
      tombstones: await api.lireTombstones(),
      invitations: await api.lireMeta("invitations_equipe"),
      structure: await api.lireParametre("structure"),
      journal: await api.lireJournal(),
    };
  }, TABLES);
}

/** An empty base with this machine's own account, journal, tombstone and invitation. */
async function autreMachine(page: Page): Promise<void> {
  await page.evaluate(async () => {
    const api = (window as unknown as Fenetre).zivaroSauvegarde;
    await api.reinitialiser();
    await api.ecrireEnregistrement("comptes", { id: "c-moussa", identifiant: "moussa", role: "proprietaire" });
    await api.enregistrerFiche("clients_pme_dev", { id: "perdu", nom_organisation: "Ancien client" }, "moussa");
    await api.supprimerFiches("clients_pme_dev", ["perdu"], "moussa");
    await api.ecrireMeta("invitations_equipe", [{ code: "INV-1", identifiant: "fatou" }]);
  });
}

async function choisirFichier(page: Page, chemin: string | string[]): Promise<void> {
  const [choix] = await Promise.all([
    page.waitForEvent("filechooser"),
    page.getByRole("button", { name: "Restaurer sauvegarde" }).click(),
  ]);
  expect(choix.isMultiple()).toBe(false);
  await choix.setFiles(chemin);
}

const dialogue = (page: Page) => page.getByRole("dialog", { name: "Sauvegarde chiffrée AES-256-GCM" });

test("l'export des 15 exemples se déchiffre par OpenSSL et se restaure à l'identique sur une base vide", async ({
  page,
}) => {
  await ouvrir(page, "?nom=" + encodeURIComponent("Atelier Kintélé"));
  await page.evaluate(async () => {
    const api = (window as unknown as Fenetre).zivaroSauvegarde;
    await api.reinitialiser();
    await api.genererExemples("awa");
  });
  const exportees = (await etat(page)).modules;

  const bouton = page.locator("#btn-exporter-sauvegarde");
  await bouton.click();
  await expect(dialogue(page)).toHaveAttribute("id", "modal-sauvegarde");
  await expect(dialogue(page).getByRole("heading")).toHaveText("Exporter une sauvegarde chiffrée");
  await expect(dialogue(page)).toContainText(
    "Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.",
  );
  const champ = page.getByLabel("Phrase secrète *", { exact: true });
  await expect(champ).toBeFocused();
  await expect(champ).toHaveAttribute("type", "password");
  await expect(champ).toHaveAttribute("placeholder", "6 caractères minimum");
  await champ.fill(PHRASE);
  await page.getByLabel("Confirmer la phrase secrète *").fill(PHRASE);
  const [telechargement] = await Promise.all([
    page.waitForEvent("download"),
    page.locator("#confirmer-sauvegarde").filter({ hasText: "Chiffrer et enregistrer" }).click(),
  ]);
  const nom = telechargement.suggestedFilename();
  expect(nom).toMatch(/^orb-sauvegarde-\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}-\d{13}\.zivaro\.json$/);
  await expect(page.getByRole("status")).toHaveText(
    `Sauvegarde chiffrée AES-256-GCM créée. Fichier « ${nom} » téléchargé.Fermer`,
  );
  await expect(dialogue(page)).toHaveCount(0);
  await expect(bouton).toBeFocused();

  // A second implementation reads the file the browser wrote.
  const chemin = await telechargement.path();
  const texte = await readFile(chemin, "utf8");
  expect(texte).toMatch(
    /^\{\n {2}"version": 1,\n {2}"algorithme": "AES-256-GCM",\n {2}"kdf": "PBKDF2-SHA-256",\n {2}"iterations": 600000,\n/,
  );
  const contenu = dechiffrerParNode(texte, PHRASE) as Record<string, unknown>;
  expect(Object.keys(contenu)).toEqual([
    "application",
    "exporte_le",
    "appareil",
    "structure",
    ...TABLES,
    "pieces",
    "reglements",
    "numerotation",
  ]);
  expect(contenu.structure).toMatchObject({ nomOrganisme: "Atelier Kintélé" });
  expect(TABLES.map((t) => contenu[t])).toEqual(exportees);

  // Another machine, another signed-in account, its own profile name.
  await autreMachine(page);
  await ouvrir(page, "?utilisateur=moussa");
  const avant = await etat(page);
  await expect(page.locator("#nom-structure")).toHaveText("Studio Awa Digital");

  await choisirFichier(page, chemin);
  await expect(dialogue(page).getByRole("heading")).toHaveText("Restaurer une sauvegarde chiffrée");
  await page.getByLabel("Phrase secrète *", { exact: true }).fill(PHRASE);
  await page.getByRole("button", { name: "Déchiffrer et restaurer" }).click();
  // Nothing replaced yet: the backup's contents beside the current ones, then a second confirmation.
  const apercu = dialogue(page).locator("#apercu-restauration");
  await expect(apercu).toContainText(/Sauvegarde du \d{2}\/\d{2}\/\d{4} \d{2}:\d{2} · Ordinateur /);
  await expect(apercu.locator("tbody tr")).toHaveCount(5);
  await expect(apercu.locator("tbody tr").first().locator("td").first()).toHaveText("3");
  expect((await etat(page)).modules).toEqual(avant.modules);
  const [copie] = await Promise.all([page.waitForEvent("download"), page.locator("#confirmer-restauration").click()]);
  expect(copie.suggestedFilename()).toMatch(/^orb-sauvegarde-securite-.+\.zivaro\.json$/);
  const copieLue = dechiffrerParNode(await readFile(await copie.path(), "utf8"), PHRASE) as Record<string, unknown>;
  expect(TABLES.map((t) => copieLue[t])).toEqual(avant.modules);
  await expect(page.getByRole("status")).toContainText(
    `Sauvegarde restaurée : 5 module(s), 15 fiche(s). Copie de sécurité des données remplacées : Fichier « ${copie.suggestedFilename()} » téléchargé.`,
  );
  await expect(dialogue(page)).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Restaurer sauvegarde" })).toBeFocused();
  await expect(page.locator("#nom-structure")).toHaveText("Atelier Kintélé");
  await expect(page.locator("#comptes-accueil")).toHaveText(
    JSON.stringify({ module1: 3, module2: 3, module3: 3, module4: 3, module5: 3 }),
  );

  const apres = await etat(page);
  expect(apres.modules).toEqual(exportees);
  expect(apres.structure).toMatchObject({ nomOrganisme: "Atelier Kintélé", paysCode: "CG" });
  expect([apres.comptes, apres.tombstones, apres.invitations]).toEqual([
    avant.comptes,
    avant.tombstones,
    avant.invitations,
  ]);
  expect(apres.tombstones).toHaveLength(1);
  expect(apres.journal.slice(0, -1)).toEqual(avant.journal);
  expect(apres.journal.at(-1)).toMatchObject({
    utilisateur: "moussa",
    action: "RESTAURATION_SAUVEGARDE",
    cible: "base_locale",
    details: "tables=5;lignes=15;pieces=0",
  });
  expect(await page.evaluate(() => (window as unknown as Fenetre).zivaroSauvegarde.verifierJournal())).toMatchObject({
    intact: true,
  });
});

test("un fichier fait par OpenSSL, sans membre iterations, se restaure avec 600000", async ({ page }, info) => {
  const fiches = {
    offres_services_dev: [
      {
        id: "o1",
        code_offre: "PACK-1",
        op_uuid: "op-o1",
        version_enregistrement: 4,
        cree_le: "2026-01-02T03:04:05.678Z",
      },
    ],
    caisse_freelance_dev: [{ id: "k1" }, { id: "k2", libelle_operation: "Reçu « é »", montant: 1 }],
  };
  const texte = chiffrerParNode({ application: "com.zivaro.orbelle", ...fiches }, PHRASE, null);
  expect(texte).not.toContain('"iterations"');
  const chemin = info.outputPath("node-sans-iterations.zivaro.json");
  await writeFile(chemin, texte);

  await ouvrir(page);
  await page.evaluate(() => (window as unknown as Fenetre).zivaroSauvegarde.reinitialiser());
  await choisirFichier(page, chemin);
  await page.getByLabel("Phrase secrète *", { exact: true }).fill(PHRASE);
  await page.keyboard.press("Enter");
  await expect(dialogue(page).locator("#apercu-restauration")).toContainText("date inconnue · appareil non indiqué");
  await Promise.all([page.waitForEvent("download"), page.locator("#confirmer-restauration").click()]);
  await expect(page.getByRole("status")).toContainText("Sauvegarde restaurée : 2 module(s), 3 fiche(s).");
  // No profile in the file: the one in use stays.
  await expect(page.locator("#nom-structure")).toHaveText("Studio Awa Digital");
  const { modules } = await etat(page);
  expect(modules).toEqual([[], fiches.offres_services_dev, [], [], fiches.caisse_freelance_dev]);
});

test("phrase fausse, octet changé, itérations hors bornes : un seul message, le dialogue reste, rien ne change", async ({
  page,
}, info) => {
  await ouvrir(page);
  await autreMachine(page);
  const avant = await etat(page);
  const texte = chiffrerParNode({ projets_freelance: [{ id: "p1" }] }, PHRASE, 100_000);
  const changer = (membre: string) => (t: string) =>
    t.replace(new RegExp(`("${membre}": \\[\\n\\s+)(\\d+)`), (_m, a: string, n: string) => a + ((Number(n) + 1) % 256));
  const cas: [string, (t: string) => string, string][] = [
    ["phrase", (t) => t, PHRASE.slice(0, -1) + "7"],
    ["donnees", changer("donnees"), PHRASE],
    ["iv", changer("iv"), PHRASE],
    ["sel", changer("sel"), PHRASE],
    // Would take hours to derive if it were not refused first.
    ["iterations", (t) => t.replace('"iterations": 100000', '"iterations": 1000000000000'), PHRASE],
    ["json", (t) => t.slice(0, -3), PHRASE],
  ];
  for (const [nom, alterer, phrase] of cas) {
    const chemin = info.outputPath(`${nom}.json`);
    await writeFile(chemin, alterer(texte));
    await choisirFichier(page, chemin);
    const champ = page.getByLabel("Phrase secrète *", { exact: true });
    await champ.fill(phrase);
    await page.locator("#confirmer-sauvegarde").click();
    await expect(dialogue(page).getByRole("alert"), nom).toHaveText(INVALIDE);
    await expect(champ).toBeFocused();
    // Typing clears the message.
    await champ.press("End");
    await champ.press("Backspace");
    await expect(dialogue(page).getByRole("alert")).toHaveCount(0);
    await page.getByRole("button", { name: "Annuler" }).click();
    await expect(dialogue(page)).toHaveCount(0);
  }
  expect(await etat(page)).toEqual(avant);
});

test("5 caractères refusés avant tout travail, 6 acceptés ; Échap annule ; ne rien choisir ne fait rien", async ({
  page,
}) => {
  await ouvrir(page);
  await page.evaluate(() => (window as unknown as Fenetre).zivaroSauvegarde.reinitialiser());
  let telechargements = 0;
  page.on("download", () => telechargements++);

  const bouton = page.locator("#btn-exporter-sauvegarde");
  await bouton.click();
  const champ = page.locator("#input-phrase-sauvegarde");
  await champ.fill("12345");
  await champ.press("Enter");
  await expect(dialogue(page).getByRole("alert")).toHaveText("La phrase secrète doit contenir au moins 6 caractères.");
  await expect(champ).toBeFocused();

  // Tab stays inside the dialog; Escape is "Annuler".
  for (let i = 0; i < 4; i++) await page.keyboard.press("Tab");
  await expect(dialogue(page).locator(":focus")).toHaveCount(1);
  await page.keyboard.press("Escape");
  await expect(dialogue(page)).toHaveCount(0);
  await expect(bouton).toBeFocused();
  expect(telechargements).toBe(0);

  // A reopened dialog starts empty: nothing of the last pass phrase is kept.
  await bouton.click();
  await expect(champ).toHaveValue("");
  // Back closes the dialog before anything else: the shell then stays where it is.
  await champ.fill("abcdef");
  const retourPris = await page.evaluate(
    () => !window.dispatchEvent(new Event("zivaro-back-module", { cancelable: true })),
  );
  expect(retourPris).toBe(true);
  await expect(dialogue(page)).toHaveCount(0);
  await bouton.click();
  await expect(champ).toHaveValue("");
  await champ.fill("123456");
  await page.locator("#input-phrase-sauvegarde-confirmation").fill("123457");
  await champ.press("Enter");
  await expect(dialogue(page).getByRole("alert")).toHaveText("Les deux phrases secrètes ne correspondent pas.");
  await page.locator("#input-phrase-sauvegarde-confirmation").fill("123456");
  await Promise.all([page.waitForEvent("download"), champ.press("Enter")]);
  await expect(page.getByRole("status")).toContainText("Sauvegarde chiffrée AES-256-GCM créée.");

  // Closing the file chooser without a file opens nothing.
  await choisirFichier(page, []);
  await expect(dialogue(page)).toHaveCount(0);
});

test("sans WebCrypto (page non sécurisée), le dialogue le dit au lieu de chiffrer", async ({ page }) => {
  await ouvrir(page);
  await page.evaluate(() => Object.defineProperty(crypto, "subtle", { value: undefined }));
  let telechargements = 0;
  page.on("download", () => telechargements++);
  await page.locator("#btn-exporter-sauvegarde").click();
  await page.locator("#input-phrase-sauvegarde").fill("123456");
  await page.locator("#input-phrase-sauvegarde-confirmation").fill("123456");
  await page.locator("#confirmer-sauvegarde").click();
  await expect(dialogue(page).getByRole("alert")).toHaveText(
    "Chiffrement indisponible sur cette page : ouvrez l'application de bureau pour les sauvegardes chiffrées.",
  );
  await expect(page.locator("#input-phrase-sauvegarde")).toBeFocused();
  expect(telechargements).toBe(0);
});

test("pendant la dérivation, le dialogue montre qu'il travaille et ses boutons attendent", async ({ page }, info) => {
  const chemin = info.outputPath("lente.json");
  // Five times the default: a derivation long enough to be seen.
  await writeFile(chemin, chiffrerParNode({ projets_freelance: [] }, PHRASE, 3_000_000));
  await ouvrir(page);
  await page.evaluate(() => (window as unknown as Fenetre).zivaroSauvegarde.reinitialiser());
  await choisirFichier(page, chemin);
  await page.getByLabel("Phrase secrète *", { exact: true }).fill("pas la bonne");
  await page.locator("#confirmer-sauvegarde").click();

  await expect(dialogue(page).getByRole("status")).toHaveText("Déchiffrement en cours...");
  await expect(page.locator("#confirmer-sauvegarde")).toBeDisabled();
  await expect(page.getByRole("button", { name: "Annuler" })).toBeDisabled();
  await expect(page.getByLabel("Phrase secrète *", { exact: true })).toBeDisabled();
  await page.keyboard.press("Escape");
  await expect(dialogue(page)).toBeVisible();

  await expect(dialogue(page).getByRole("alert")).toHaveText(INVALIDE, { timeout: 20_000 });
  await expect(dialogue(page).getByRole("status")).toHaveCount(0);
  await expect(page.getByLabel("Phrase secrète *", { exact: true })).toBeFocused();
  await expect(page.getByRole("button", { name: "Annuler" })).toBeEnabled();
});
