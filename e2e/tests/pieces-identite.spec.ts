// The business's legal identity typed in the settings reaches the next invoice as issued,
// and a later change of the profile leaves that issued invoice as it was.
import { execFileSync } from "node:child_process";
import { expect, test, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

test.use({ viewport: { width: 1280, height: 800 } });

async function telecharger(page: Page): Promise<string> {
  const attente = page.waitForEvent("download");
  await page.getByRole("button", { name: "Télécharger le PDF" }).click();
  const chemin = await (await attente).path();
  return execFileSync("pdftotext", ["-raw", chemin, "-"]).toString().replace(/\s+/g, " ");
}

test("l'identité légale des paramètres s'imprime sur la facture émise, qui ne change plus ensuite", async ({
  page,
}) => {
  await page.goto("/");
  await installerProprietaire(page);
  await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();

  await page.getByRole("button", { name: "Paramètres" }).first().click();
  const bloc = page.locator("#parametres-identite-legale");
  await bloc.getByLabel("N° RCCM ou déclaration d'entreprenant").fill("CG-BZV-01-2026-A10-00123");
  await bloc.getByLabel("Identifiant fiscal", { exact: true }).fill("M2026000012345");
  await bloc.getByLabel("Numéro Wave").fill("+242 06 612 34 56");
  await bloc.getByLabel("Facture", { exact: true }).fill("fa-");
  await expect(bloc.getByRole("alert")).toHaveText("Le préfixe doit compter 1 à 8 lettres majuscules ou chiffres.");
  await expect(bloc.getByRole("button", { name: "Enregistrer la facturation" })).toBeDisabled();
  await bloc.getByLabel("Facture", { exact: true }).fill("FV");
  await bloc.getByRole("button", { name: "Enregistrer la facturation" }).click();
  await expect(page.getByRole("status").filter({ hasText: "enregistrées" })).toBeVisible();

  await page
    .getByRole("navigation", { name: "Navigation latérale" })
    .getByRole("button", { name: "Devis & Factures" })
    .click();
  await page.getByRole("button", { name: "Nouvelle facture" }).click();
  await page.locator("#client-nom").fill("Garage Moderne");
  await page.locator("#ligne-0-designation").fill("Maintenance mensuelle");
  await page.locator("#ligne-0-prixUnitaire").fill("45000");
  await page.getByRole("button", { name: "Émettre" }).click();
  await expect(page.locator(".pieces-fiche").getByRole("status")).toContainText(/FV-\d{4}-0001/);
  let pdf = await telecharger(page);
  expect(pdf).toContain("RCCM : CG-BZV-01-2026-A10-00123");
  expect(pdf).toContain("NIU : M2026000012345");
  expect(pdf).toContain("Mobile money : Wave +242 06 612 34 56");

  // The profile changes; the issued invoice keeps what it was issued with.
  await page.getByRole("button", { name: "Paramètres" }).first().click();
  await page.locator("#parametres-identite-legale").getByLabel("N° RCCM ou déclaration d'entreprenant").fill("AUTRE");
  await page.locator("#parametres-identite-legale").getByRole("button", { name: "Enregistrer la facturation" }).click();
  await expect(page.getByRole("status").filter({ hasText: "enregistrées" })).toBeVisible();
  await page
    .getByRole("navigation", { name: "Navigation latérale" })
    .getByRole("button", { name: "Devis & Factures" })
    .click();
  await page.getByTestId("piece-ligne").first().click();
  pdf = await telecharger(page);
  expect(pdf).toContain("RCCM : CG-BZV-01-2026-A10-00123");
  expect(pdf).not.toContain("AUTRE");
});
