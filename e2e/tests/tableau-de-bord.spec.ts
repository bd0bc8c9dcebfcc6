// The home dashboard on the fifteen samples, with the day held at 10/12/2026: money cards
// that open their lists filtered, the twelve-month chart read by focus, the week's renewals
// listed on unlocking once a day, with the WhatsApp reminder and the draft invoice.
import { expect, test, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

const TAILLES = [
  { nom: "360", viewport: { width: 360, height: 780 }, hasTouch: true, isMobile: true },
  { nom: "390", viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  { nom: "820", viewport: { width: 820, height: 1180 }, hasTouch: true, isMobile: false },
  { nom: "1280", viewport: { width: 1280, height: 800 }, hasTouch: false, isMobile: false },
  { nom: "1920", viewport: { width: 1920, height: 1080 }, hasTouch: false, isMobile: false },
];
const CAPTURES = new URL("../../build/captures/", import.meta.url).pathname;
const montant = (texte: string) => new RegExp(texte.replace(/ /g, "[\\s\\u00a0\\u202f]"));

/** Against the device's width: a phone's layout viewport widens to whatever overflows it. */
async function pasDeDebordement(page: Page): Promise<void> {
  const largeur = await page.evaluate(() => document.documentElement.scrollWidth);
  expect(largeur).toBeLessThanOrEqual(page.viewportSize()!.width);
}

async function deverrouiller(page: Page): Promise<void> {
  await page.locator("#bouton-verrouiller").click();
  await page.locator("#login-pin").fill("123456");
  await page.locator("#login-pin").press("Enter");
}

for (const taille of TAILLES) {
  test.describe(taille.nom, () => {
    test.use({ viewport: taille.viewport, hasTouch: taille.hasTouch, isMobile: taille.isMobile });

    test("cartes, graphique et rappels de renouvellement sur les exemples", async ({ page, context }) => {
      await page.clock.setFixedTime(new Date("2026-12-10T09:00:00"));
      await context.route("https://wa.me/**", (route) => route.fulfill({ body: "WhatsApp" }));
      await page.goto("/");
      await installerProprietaire(page);
      const tableau = page.getByTestId("tableau-de-bord");
      await expect(tableau.locator('[data-carte="nonFacture"]')).toContainText(montant("0 FCFA"));
      const exemples = page.getByRole("button", { name: "Charger des exemples (5 modules)" });
      await exemples.click();
      // Once written, the samples' button goes and focus moves to the counts.
      await expect(exemples).toHaveCount(0);
      // The button can go while the last samples are written; focus moves once they all are.
      await expect(page.getByRole("group", { name: "Indicateurs du tableau de bord" })).toBeFocused();

      // The cards follow the samples' write without a visit elsewhere.
      const carte = (nom: string) => tableau.locator(`[data-carte="${nom}"]`);
      await expect(carte("nonFacture")).toContainText(montant("215 000 FCFA"));
      await expect(carte("nonFacture")).toContainText("2 projets sans facture émise");
      await expect(carte("aEncaisser")).toContainText(montant("0 FCFA"));
      await expect(carte("retard")).toContainText("Aucune facture en retard");
      await expect(carte("devis")).toContainText("0");
      await expect(carte("renouvellements")).toContainText(montant("95 000 FCFA"));
      await expect(carte("renouvellements")).toContainText("15/12/2026 · Clinique Médicale Espoir");
      await expect(carte("mois")).toContainText("Résultat de décembre 2026");

      // The chart says each month on focus; the table says them all to screen readers.
      const lecture = page.getByTestId("graphique-lecture");
      // The pointer left where the samples' button was would read whichever month slid under it.
      await page.mouse.move(0, 0);
      await tableau.locator('[data-mois="2026-11"]').focus();
      await expect(lecture).toContainText("nov. 2026");
      await expect(lecture).toContainText(montant("Recettes 410 000 FCFA"));
      await expect(lecture).toContainText(montant("Dépenses 28 000 FCFA"));
      await expect(lecture).toContainText(montant("Résultat net 382 000 FCFA"));
      await page.keyboard.press("ArrowLeft");
      await expect(tableau.locator('[data-mois="2026-10"]')).toBeFocused();
      await expect(lecture).toContainText("oct. 2026");
      await expect(tableau.getByRole("table").getByRole("row").filter({ hasText: "novembre 2026" })).toContainText(
        montant("382 000 FCFA"),
      );
      await expect(tableau.getByRole("group", { name: /Graphique des recettes/ })).toBeVisible();
      await pasDeDebordement(page);
      await page.screenshot({ path: `${CAPTURES}tableau-${taille.nom}-clair.png`, fullPage: true });
      await page.evaluate(() => (document.documentElement.dataset.theme = "sombre"));
      await page.screenshot({ path: `${CAPTURES}tableau-${taille.nom}-sombre.png`, fullPage: true });
      await page.evaluate(() => (document.documentElement.dataset.theme = "clair"));

      // Unlocking lists the renewal due in five days, once.
      await deverrouiller(page);
      const rappels = page.getByTestId("rappels-renouvellement");
      await expect(rappels).toBeVisible();
      await expect(rappels.getByRole("listitem")).toHaveCount(1);
      await expect(rappels).toContainText("clinique.example + Hébergement Pro 1 an");
      await expect(rappels).toContainText(montant("dans 5 jours \\(15/12/2026\\) · 65 000 FCFA"));
      await page.screenshot({ path: `${CAPTURES}tableau-${taille.nom}-rappels.png` });

      const whatsapp = page.waitForEvent("popup");
      await rappels.getByRole("button", { name: "Relancer le client" }).click();
      const onglet = await whatsapp;
      // The client register gives the number.
      expect(onglet.url()).toMatch(/^https:\/\/wa\.me\/242061112233\?text=/);
      expect(decodeURIComponent(onglet.url())).toMatch(/clinique\.example.*15\/12\/2026.*65.000 FCFA/s);
      await onglet.close();

      await rappels.getByRole("button", { name: "Facturer le renouvellement" }).click();
      await expect(rappels.getByRole("status")).toContainText("Brouillon de facture enregistré pour clinique.example");
      await rappels.getByRole("button", { name: "Ouvrir le brouillon" }).click();
      await expect(page.locator("#pieces-statut")).toHaveValue("brouillon");
      const brouillons = page.getByRole("list", { name: "Pièces" }).getByRole("listitem");
      await expect(brouillons).toHaveCount(1);
      await expect(brouillons).toContainText("Facture (brouillon)");
      await expect(brouillons).toContainText(montant("Clinique Médicale Espoir.*65 000 FCFA"));

      // Back home the same day: no list again. The renewals card opens its two services.
      await deverrouiller(page);
      await expect(tableau.locator('[data-carte="renouvellements"]')).toBeVisible();
      await expect(rappels).toHaveCount(0);
      await tableau.locator('[data-carte="renouvellements"]').click();
      await expect(page.getByTestId("liste-restriction")).toContainText("renouvellements à 30 jours");
      await expect(page.getByText("SRV-ORB-003")).toHaveCount(0);
      await expect(page.getByText("SRV-ORB-001").first()).toBeVisible();
      await page.getByTestId("liste-restriction").getByRole("button", { name: "Tout afficher" }).click();
      await expect(page.getByText("SRV-ORB-003").first()).toBeVisible();

      // The billing register's own cards stay, with the net result beside them.
      await deverrouiller(page);
      await page.locator(".zivaro-acces-module", { hasText: /Facturation/ }).click();
      const indicateurs = page.getByTestId("liste-indicateurs");
      await expect(indicateurs).toContainText(montant("Volume des mouvements \\(entrées \\+ sorties\\)438 000 FCFA"));
      await expect(indicateurs).toContainText(montant("Résultat net382 000 FCFA"));
    });
  });
}
