// Quotes and invoices as a person reaches and makes them in the built interface.
import { expect, type Page } from "@playwright/test";

/** Through the side navigation where it shows, else through the main menu's drawer. */
export async function ouvrirPieces(page: Page): Promise<void> {
  const laterale = page
    .getByRole("navigation", { name: "Navigation latérale" })
    .getByRole("button", { name: "Devis & Factures" });
  if (await laterale.isVisible()) await laterale.click();
  else {
    await page
      .getByRole("button", { name: /menu principal/i })
      .first()
      .click();
    await page.getByRole("dialog").getByRole("button", { name: "Devis & Factures" }).click();
  }
  await expect(page.getByRole("heading", { name: "Devis & Factures" })).toBeVisible();
}

/** A new invoice typed on the phone, then "Émettre". */
export async function emettreFacture(page: Page, client: string, prix: string): Promise<void> {
  await page.getByRole("button", { name: "Nouvelle facture" }).click();
  await page.locator("#client-nom").fill(client);
  await page.locator("#ligne-0-designation").fill("Site vitrine");
  await page.locator("#ligne-0-prixUnitaire").fill(prix);
  // As a person closes the keyboard before tapping: the bars come back first.
  await page.locator("#ligne-0-prixUnitaire").blur();
  await expect(page.locator("html")).not.toHaveClass(/zivaro-kb-open/);
  await page.locator(".pieces-editeur").getByRole("button", { name: "Émettre" }).click();
}
