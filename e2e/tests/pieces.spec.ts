// Quotes and invoices as a freelancer uses them, in the built interface on Chromium's own
// store: a project's quote accepted, a deposit invoice paid by Wave, the final invoice
// with the deposit deducted, shared on WhatsApp, and the payments in the billing register.
import { execFileSync } from "node:child_process";
import { expect, test, type Download, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

const TAILLES = [
  { nom: "360", viewport: { width: 360, height: 780 }, hasTouch: true, isMobile: true },
  { nom: "390", viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  { nom: "820", viewport: { width: 820, height: 1180 }, hasTouch: true, isMobile: false },
  { nom: "1280", viewport: { width: 1280, height: 800 }, hasTouch: false, isMobile: false },
  { nom: "1920", viewport: { width: 1920, height: 1080 }, hasTouch: false, isMobile: false },
];
const CAPTURES = new URL("../../build/captures/", import.meta.url).pathname;

async function installer(page: Page): Promise<void> {
  await page.goto("/");
  await installerProprietaire(page);
  await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();
  await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
  await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
}

/** Through the side navigation where it shows, else through the main menu's drawer. */
async function naviguer(page: Page, nom: RegExp): Promise<void> {
  const laterale = page.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: nom });
  if (await laterale.first().isVisible()) return laterale.first().click();
  await page
    .getByRole("button", { name: /menu principal/i })
    .first()
    .click();
  await page.getByRole("dialog").getByRole("button", { name: nom }).first().click();
}

/**
 * As a person closes the phone's keyboard before tapping: the shell brings its bars back
 * once a field has lost focus, and a tap aimed before that lands elsewhere.
 */
async function fermerClavier(page: Page, champ: string): Promise<void> {
  await page.locator(champ).blur();
  await expect(page.locator("html")).not.toHaveClass(/zivaro-kb-open/);
}

async function textePdf(telechargement: Download): Promise<string> {
  return execFileSync("pdftotext", ["-raw", await telechargement.path(), "-"])
    .toString()
    .replace(/\s+/g, " ");
}

async function pasDeDebordement(page: Page): Promise<void> {
  const largeurs = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
  expect(largeurs[0]).toBeLessThanOrEqual(largeurs[1]!);
}

const montant = (texte: string) => new RegExp(texte.replace(/ /g, "[\\s\\u00a0\\u202f]"));

for (const taille of TAILLES) {
  test.describe(taille.nom, () => {
    test.use({ viewport: taille.viewport, hasTouch: taille.hasTouch, isMobile: taille.isMobile });

    test("du projet au devis accepté, à l'acompte payé par Wave et à la facture finale", async ({ page, context }) => {
      await context.route("https://wa.me/**", (route) => route.fulfill({ body: "WhatsApp" }));
      await installer(page);
      await naviguer(page, /^Projets (& Devis|clients)/);
      // A row opens by its button on a wide screen, by a tap on the phone's table.
      const ligne = page.getByRole("row").filter({ hasText: "Pharmacie de la Paix" }).first();
      await expect(ligne).toBeVisible();
      const ouvrir = ligne.getByRole("button", { name: /^Ouvrir/ });
      if (await ouvrir.count()) await ouvrir.click();
      else await ligne.getByRole("cell").first().click();
      const fiche = page.getByTestId("fiche-detail");
      await expect(fiche).toBeVisible();
      await fiche.getByRole("button", { name: "Créer un devis" }).click();

      // The draft comes from the project: client, one line, live totals.
      const editeur = page.locator(".pieces-editeur");
      await expect(editeur.getByRole("heading", { name: "Devis — brouillon" })).toBeVisible();
      await expect(page.locator("#client-nom")).toHaveValue("Pharmacie de la Paix");
      await page.locator("#client-adresse").fill("Avenue de la Paix, Brazzaville");
      await page.locator("#ligne-0-quantite").fill("2");
      await page.locator("#ligne-0-prixUnitaire").fill("90000");
      await expect(page.getByTestId("pieces-totaux")).toContainText(montant("180 000 FCFA"));
      await pasDeDebordement(page);
      await page.screenshot({ path: `${CAPTURES}pieces-editeur-${taille.nom}.png`, fullPage: true });
      await fermerClavier(page, "#ligne-0-prixUnitaire");
      await editeur.getByRole("button", { name: "Émettre" }).click();

      const piece = page.locator(".pieces-fiche");
      await expect(piece.getByRole("status")).toContainText(/Devis émis sous le numéro DEV-\d{4}-0001\./);
      await piece.getByRole("button", { name: "Marquer accepté" }).click();
      await expect(page.getByTestId("piece-statut")).toHaveText("Accepté");

      // A 50 % deposit invoice, issued and paid by Wave with its receipt number.
      await piece.getByRole("button", { name: "Facture d'acompte" }).click();
      const acompte = page.getByRole("dialog", { name: /Facture d'acompte sur DEV-/ });
      await expect(page.locator("#acompte-valeur")).toBeFocused();
      await page.locator("#acompte-valeur").fill("50");
      await fermerClavier(page, "#acompte-valeur");
      await acompte.getByRole("button", { name: "Préparer la facture d'acompte" }).click();
      await expect(page.getByTestId("pieces-totaux")).toContainText(montant("90 000 FCFA"));
      await editeur.getByRole("button", { name: "Émettre" }).click();
      await expect(piece.getByRole("status")).toContainText(/Facture d'acompte émise sous le numéro FAA-\d{4}-0001\./);
      await piece.getByRole("button", { name: "Enregistrer un paiement" }).click();
      const paiement = page.getByRole("dialog", { name: /Paiement sur FAA-/ });
      await paiement.getByLabel("Moyen de paiement").selectOption("Wave");
      await paiement.getByLabel(/Référence de la transaction/).fill("WV-7731-ABCD");
      await fermerClavier(page, "#paiement-reference");
      await paiement.getByRole("button", { name: "Enregistrer le paiement" }).click();
      await expect(piece.getByRole("status")).toContainText(/Paiement de 90.000 FCFA enregistré sur FAA-\d{4}-0001/);
      await expect(page.getByTestId("piece-statut")).toHaveText("Payée");

      // The final invoice from the quote deducts the deposit.
      await piece.getByRole("button", { name: "Retour à la liste" }).click();
      await page
        .getByTestId("piece-ligne")
        .filter({ hasText: /DEV-\d{4}-0001/ })
        .click();
      await piece.getByRole("button", { name: "Facturer" }).click();
      await editeur.getByRole("button", { name: "Émettre" }).click();
      await expect(piece.getByRole("status")).toContainText(/Facture émise sous le numéro FAC-\d{4}-0001\./);
      await expect(page.getByTestId("piece-solde")).toHaveText(montant("90 000 FCFA"));
      await pasDeDebordement(page);
      await page.screenshot({ path: `${CAPTURES}pieces-facture-${taille.nom}.png`, fullPage: true });

      const attente = page.waitForEvent("download");
      await piece.getByRole("button", { name: "Télécharger le PDF" }).click();
      const pdf = await textePdf(await attente);
      expect(pdf).toMatch(/FACTURE N° FAC-\d{4}-0001/);
      expect(pdf).toMatch(/Acomptes déjà facturés FAA-\d{4}-0001 - 90 000 FCFA/);
      expect(pdf).toContain("Net à payer 90 000 FCFA");
      expect(pdf).toContain("Arrêtée la présente facture à la somme de quatre-vingt-dix mille francs CFA.");

      const whatsapp = page.waitForEvent("popup");
      await piece.getByRole("button", { name: "Partager sur WhatsApp" }).click();
      const onglet = await whatsapp;
      // No recipient forced: the person picks the contact in WhatsApp.
      expect(onglet.url()).toMatch(/^https:\/\/wa\.me\/\?text=/);
      expect(decodeURIComponent(onglet.url())).toMatch(
        /FAC-\d{4}-0001 : 90.000 FCFA restant à payer, à régler avant le/,
      );
      await onglet.close();

      // The list and its cards, then the payment in the billing register.
      await piece.getByRole("button", { name: "Retour à la liste" }).click();
      await expect(page.getByTestId("pieces-indicateurs")).toContainText(montant("Encaissé en \\d{4}90 000 FCFA"));
      await pasDeDebordement(page);
      await page.screenshot({ path: `${CAPTURES}pieces-liste-${taille.nom}.png`, fullPage: true });
      await naviguer(page, /^Facturation (& Caisse|freelance)/);
      await expect(
        page
          .getByText("WV-7731-ABCD")
          .or(page.getByText(/FAA-\d{4}-0001/))
          .first(),
      ).toBeVisible();
    });
  });
}
