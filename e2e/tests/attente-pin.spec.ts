// Guessing at the lock screen: ten plain refusals, then a wait that a reload does not
// lift, told on the screen. The page's wall clock is held and moved by the test.
import { expect, test, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

const TAILLES = [
  { nom: "téléphone", viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  { nom: "bureau", viewport: { width: 1280, height: 800 }, hasTouch: false, isMobile: false },
];
const CAPTURES = new URL("../../build/captures/", import.meta.url).pathname;
const ACCUEIL = "Tableau de bord — Mon Entreprise";
const REFUS = "Code PIN incorrect. Veuillez réessayer.";

async function essayer(page: Page, pin: string): Promise<void> {
  await page.locator("#login-pin").fill(pin);
  await expect(page.getByRole("alert")).toHaveCount(0);
  await page.locator("#bouton-deverrouiller").click();
}

for (const taille of TAILLES) {
  test.describe(taille.nom, () => {
    test.use({ viewport: taille.viewport, hasTouch: taille.hasTouch, isMobile: taille.isMobile });

    test("le onzième PIN faux est refusé avec l'attente, qui survit au rechargement", async ({ page }) => {
      const debut = Date.parse("2026-03-02T09:00:00Z");
      await page.clock.setFixedTime(debut);
      await page.goto("/");
      await installerProprietaire(page);
      await expect(page.getByRole("heading", { name: ACCUEIL })).toBeVisible();
      await page.locator("#bouton-verrouiller").click();

      for (let i = 1; i <= 10; i++) {
        await essayer(page, "000000");
        await expect(page.getByRole("alert")).toHaveText(REFUS);
        await expect(page.locator("#login-pin")).toHaveValue("");
      }
      await essayer(page, "000000");
      const attente = page.getByRole("alert");
      await expect(attente).toHaveText("Trop de tentatives. Réessayez dans 30 secondes.");
      await expect(page.locator("#bouton-deverrouiller")).toBeInViewport();
      await page.screenshot({ path: `${CAPTURES}verrouillage-attente-${taille.nom}.png` });

      // A reload keeps the wait; the right PIN waits too, and stays typed.
      await page.reload();
      await expect(page.locator("#ecran-connexion")).toBeVisible();
      await page.clock.setFixedTime(debut + 20_000);
      await essayer(page, "123456");
      await expect(attente).toHaveText("Trop de tentatives. Réessayez dans 10 secondes.");
      await expect(page.locator("#login-pin")).toHaveValue("123456");

      // Once the wait is over, the right PIN opens, and the count starts again from nothing.
      await page.clock.setFixedTime(debut + 30_000);
      await essayer(page, "123456");
      await expect(page.getByRole("heading", { name: ACCUEIL })).toBeVisible();
      await page.locator("#bouton-verrouiller").click();
      await essayer(page, "000000");
      await expect(attente).toHaveText(REFUS);
      await essayer(page, "123456");
      await expect(page.getByRole("heading", { name: ACCUEIL })).toBeVisible();
    });
  });
}
