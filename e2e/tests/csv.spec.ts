// CSV export and import from a register's list in the built application.
import { readFile } from "node:fs/promises";
import { expect, test, type Page } from "@playwright/test";

test.use({ viewport: { width: 1280, height: 800 } });

const lignes = (page: Page) => page.getByTestId("table-large").locator("tbody tr[data-ligne]");

async function projetsAvecExemples(page: Page): Promise<void> {
  await page.goto("/");
  await page.locator("#champ-pin").fill("123456");
  await page.locator("#bouton-creer-proprietaire").click();
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
  await page
    .locator(".zivaro-acces-module")
    .filter({ hasText: /Projets/ })
    .click();
  await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module1");
  await expect(lignes(page)).toHaveCount(3);
}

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
