// CSV export and import from a register's list in the built application.
import { readFile } from "node:fs/promises";
import { expect, test, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

const BUREAU = { viewport: { width: 1280, height: 800 } };
const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

const lignes = (page: Page) => page.getByTestId("table-large").locator("tbody tr[data-ligne]");
const cartes = (page: Page) => page.getByTestId("ecran-module").locator("[data-ligne]");

async function projetsAvecExemples(page: Page): Promise<void> {
  await page.goto("/");
  await installerProprietaire(page);
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
  await page
    .locator(".zivaro-acces-module")
    .filter({ hasText: /Projets/ })
    .click();
  await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module1");
  await expect(cartes(page)).toHaveCount(3);
}

test.describe("bureau", () => {
  test.use(BUREAU);

  test("exporter un registre en CSV puis importer le fichier double ses fiches", async ({ page }) => {
    await projetsAvecExemples(page);
    const [telechargement] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "CSV", exact: true }).click(),
    ]);
    expect(telechargement.suggestedFilename()).toMatch(/^module1-\d{2}-\d{2}-\d{4}\.csv$/);
    await expect(page.getByRole("status").filter({ hasText: "3 ligne(s) CSV exportée(s). " })).toBeVisible();
    const chemin = await telechargement.path();
    const texte = await readFile(chemin, "utf8");
    expect(texte.startsWith("\uFEFFN° devis / projet;Date démarrage;")).toBe(true);
    expect(texte.split("\r\n")).toHaveLength(4);

    await page.getByTestId("import-csv").setInputFiles(chemin);
    await expect(page.getByText("3 ligne(s) importée(s) depuis le fichier CSV.")).toBeVisible();
    await expect(lignes(page)).toHaveCount(6);
    // The picker was reset: the same file again is a new import.
    await page.getByTestId("import-csv").setInputFiles(chemin);
    await expect(lignes(page)).toHaveCount(9);
  });

  test("un fichier sans ligne de données ne crée rien", async ({ page }) => {
    await projetsAvecExemples(page);
    await page.getByTestId("import-csv").setInputFiles({
      name: "vide.csv",
      mimeType: "text/csv",
      buffer: Buffer.from("N° devis / projet;Client PME / Commerce\r\n\r\n"),
    });
    await expect(page.getByText("Le fichier CSV ne contient aucune donnée à importer.")).toBeVisible();
    await expect(lignes(page)).toHaveCount(3);
  });
  test("un import arrêté garde et dit les lignes déjà enregistrées ; un fichier sans champ connu est refusé", async ({
    page,
  }) => {
    await projetsAvecExemples(page);
    const lignesFichier = Array.from({ length: 3000 }, (_, i) => `Clinique ${i};Site ${i};1;50000;0`);
    await page.getByTestId("import-csv").setInputFiles({
      name: "grand.csv",
      mimeType: "text/csv",
      buffer: Buffer.from(
        ["nom_client;intitule_projet;quantite;prix_unitaire;montant_verse", ...lignesFichier].join("\n"),
      ),
    });
    await expect(page.getByTestId("progression-import-csv")).toBeVisible();
    await page.getByRole("button", { name: "Arrêter l'import" }).click();
    const message = page.getByRole("status").filter({ hasText: "Import CSV annulé" });
    await expect(message).toHaveText(/^Import CSV annulé : \d+ ligne\(s\) importée\(s\) avant l'arrêt, gardée\(s\)\./);
    const gardees = Number(/: (\d+) ligne/.exec((await message.textContent()) ?? "")![1]);
    expect(gardees).toBeLessThan(3000);
    await expect(page.getByTestId("liste-compte")).toHaveText(`${3 + gardees} éléments`);

    await page.getByTestId("import-csv").setInputFiles({
      name: "autre.csv",
      mimeType: "text/csv",
      buffer: Buffer.from("Produit;Prix\nVPS;5000\n"),
    });
    await expect(page.getByText(/^Aucune colonne de ce fichier ne correspond à un champ du registre/)).toBeVisible();
    await expect(page.getByTestId("liste-compte")).toHaveText(`${3 + gardees} éléments`);
  });
});

test.describe("téléphone", () => {
  test.use(TELEPHONE);

  test("les outils repliés donnent l'import ; un import les replie", async ({ page }) => {
    await projetsAvecExemples(page);
    await expect(page.getByRole("button", { name: "Importer CSV" })).toHaveCount(0);
    await page.getByRole("button", { name: "Outils ▾" }).click();
    await expect(page.getByRole("button", { name: "Importer CSV" })).toBeVisible();
    await page.getByTestId("import-csv").setInputFiles({
      name: "projets.csv",
      mimeType: "text/csv",
      buffer: Buffer.from(
        "numero_projet,nom_client,intitule_projet,montant_verse\nPRJ-2026-0001,Boutique Awa,Site vitrine,25 000\n",
      ),
    });
    await expect(page.getByText("1 ligne(s) importée(s) depuis le fichier CSV.")).toBeVisible();
    await expect(page.getByRole("button", { name: "Outils ▾" })).toBeVisible();
    await expect(cartes(page)).toHaveCount(4);
  });
});

for (const largeur of [360, 390]) {
  test(`à ${largeur} px, l'export CSV replie les outils et rend le focus à « Outils »`, async ({ browser }) => {
    const contexte = await browser.newContext({
      viewport: { width: largeur, height: 780 },
      hasTouch: true,
      isMobile: true,
    });
    const page = await contexte.newPage();
    await projetsAvecExemples(page);
    await page.getByRole("button", { name: "Outils ▾" }).click();
    const [telechargement] = await Promise.all([
      page.waitForEvent("download"),
      page.getByRole("button", { name: "CSV", exact: true }).click(),
    ]);
    expect(telechargement.suggestedFilename()).toMatch(/\.csv$/);
    await expect(page.getByRole("status").filter({ hasText: "3 ligne(s) CSV exportée(s). " })).toBeVisible();
    await expect(page.getByRole("button", { name: "Outils ▾" })).toBeFocused();
    await contexte.close();
  });
}
