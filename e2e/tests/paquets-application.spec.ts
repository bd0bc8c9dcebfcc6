// Synchronisation packets between two machines in the built application: a record made
// on one is carried to the other, both edit it to the same version, and the second import
// opens the conflict dialog above the team screen, where the other machine's version is taken.
import { expect, test, type Browser, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

const BUREAU = { viewport: { width: 1280, height: 900 } };

async function machine(browser: Browser): Promise<Page> {
  const page = await (await browser.newContext(BUREAU)).newPage();
  await page.goto("/");
  await installerProprietaire(page);
  await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
  return page;
}

const laterale = (page: Page) => page.getByRole("navigation", { name: "Navigation latérale" });
const lignes = (page: Page) => page.getByTestId("table-large").locator("tbody tr[data-ligne]");

async function ouvrirProjets(page: Page): Promise<void> {
  await laterale(page).getByRole("button", { name: "Accueil" }).click();
  await page
    .locator(".zivaro-acces-module")
    .filter({ hasText: /Projets/ })
    .click();
  await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module1");
}

async function ouvrirEquipe(page: Page): Promise<void> {
  await laterale(page).getByRole("button", { name: "Équipe" }).click();
  await expect(page.locator("#ecran-equipe")).toBeVisible();
}

async function renommerClient(page: Page, nom: string): Promise<void> {
  await ouvrirProjets(page);
  await lignes(page).first().getByRole("button", { name: "Modifier" }).click();
  await page.getByLabel("Client PME / Commerce *").fill(nom);
  await page.getByRole("button", { name: "Mettre à jour" }).click();
  await expect(page.getByRole("status").filter({ hasText: "Modifications enregistrées." })).toBeVisible();
}

async function exporter(page: Page): Promise<string> {
  await ouvrirEquipe(page);
  const telechargement = page.waitForEvent("download");
  await page.locator("#btn-exporter-paquet-sync").click();
  const fichier = await telechargement;
  expect(fichier.suggestedFilename()).toMatch(/^sync-orb-\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}-\d{13}\.json$/);
  await expect(page.locator("#message-equipe")).toContainText(
    "Paquet de synchronisation exporté (incluant 0 suppression(s)).",
  );
  return (await fichier.path())!;
}

async function importer(page: Page, fichier: string): Promise<void> {
  await ouvrirEquipe(page);
  await page.locator("#input-importer-paquet-sync").setInputFiles(fichier);
}

test("un paquet porte une fiche d'un poste à l'autre ; la même fiche modifiée des deux côtés se règle dans le dialogue", async ({
  browser,
}) => {
  const a = await machine(browser);
  const b = await machine(browser);

  await ouvrirProjets(a);
  await a.getByRole("button", { name: "Ajouter Projet client" }).click();
  await a.getByLabel("Client PME / Commerce *").fill("Clinique Espoir");
  await a.getByLabel("Livrable & périmètre *").fill("Site vitrine");
  await a.getByLabel("Nb jalons / packs *").pressSequentially("3");
  await a.getByLabel("Tarif unitaire (FCFA) *").pressSequentially("100000");
  await a.getByLabel("Acompte / Encaissé (FCFA) *").pressSequentially("50000");
  await a.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(a.getByRole("status").filter({ hasText: "Enregistrement créé avec succès." })).toBeVisible();

  await importer(b, await exporter(a));
  await expect(b.locator("#message-equipe")).toContainText(
    "Synchronisation : 1 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.",
  );

  await renommerClient(a, "Clinique Espoir Plateau");
  const paquet = await exporter(a);
  await renommerClient(b, "Clinique Espoir Cocody");
  await importer(b, paquet);

  const dialogue = b.getByRole("dialog", { name: "Résolution de conflit de synchronisation" });
  await expect(dialogue).toBeVisible();
  await expect(dialogue).toContainText("Conflit de synchronisation (1 restant)");
  await expect(dialogue).toContainText("Conflit paquet local (.json)");
  const ligneClient = dialogue.locator("tr", { hasText: "Client PME / Commerce" });
  await expect(ligneClient).toContainText("Clinique Espoir Cocody");
  await expect(ligneClient).toContainText("Clinique Espoir Plateau");
  await expect(b.locator("#message-equipe")).toContainText("1 conflit(s) à arbitrer.");

  await dialogue.locator("#conflit-prendre-distant").click();
  await expect(dialogue).toBeHidden();
  await expect(b.locator("#message-equipe")).toContainText("(version distante appliquée).");
  await ouvrirProjets(b);
  await expect(lignes(b).first()).toContainText("Clinique Espoir Plateau");
});
