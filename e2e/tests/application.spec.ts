// The built interface as a person meets it: first start, set-up, home, reload, a new
// window, lock and unlock, at phone, tablet and desktop sizes, on Chromium's own store.
import { expect, test, type Page } from "@playwright/test";
import { ajouterCompte, compte } from "../outils/comptes";
import { installerProprietaire } from "../outils/installation";

const TAILLES = [
  { nom: "téléphone", viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  { nom: "tablette", viewport: { width: 800, height: 1000 }, hasTouch: true, isMobile: false },
  { nom: "bureau", viewport: { width: 1280, height: 800 }, hasTouch: false, isMobile: false },
];
const CAPTURES = new URL("../../build/captures/", import.meta.url).pathname;

async function capturer(page: Page, nom: string): Promise<void> {
  await page.screenshot({ path: `${CAPTURES}${nom}.png` });
}

async function deverrouiller(page: Page, pin: string): Promise<void> {
  await page.locator("#login-pin").fill(pin);
  await page.locator("#bouton-deverrouiller").click();
}

for (const taille of TAILLES) {
  test.describe(taille.nom, () => {
    test.use({ viewport: taille.viewport, hasTouch: taille.hasTouch, isMobile: taille.isMobile });

    test("premier démarrage, installation, rechargement, nouvelle fenêtre, verrouillage", async ({ page, context }) => {
      await page.goto("/");
      await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
      await capturer(page, `installation-${taille.nom}`);
      await installerProprietaire(page);
      await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
      await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toBeVisible();
      await capturer(page, `accueil-${taille.nom}`);

      // A reload keeps the account signed in.
      await page.reload();
      await expect(page.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();

      // A new window has no session marker: the PIN is asked.
      const autre = await context.newPage();
      await autre.goto("/");
      await expect(autre.locator("#ecran-connexion")).toBeVisible();
      await expect(
        autre.getByText("Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales."),
      ).toBeVisible();
      await capturer(autre, `verrouillage-${taille.nom}`);
      await deverrouiller(autre, "654321");
      await expect(autre.getByRole("alert")).toHaveText("Code PIN incorrect. Veuillez réessayer.");
      await expect(autre.locator("#login-pin")).toHaveValue("");
      await deverrouiller(autre, "123456");
      await expect(autre.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();

      // The padlock locks by hand; the next sign-in lands on the home screen again.
      await autre.locator("#bouton-verrouiller").click();
      await expect(autre.getByText("Session verrouillée manuellement.")).toBeVisible();
      expect(await autre.evaluate(() => sessionStorage.getItem("zivaro-session-uid"))).toBeNull();
      await deverrouiller(autre, "123456");
      await expect(autre.getByRole("heading", { name: "Tableau de bord — Mon Entreprise" })).toBeVisible();
    });
  });
}

test.describe("bureau, plusieurs comptes", () => {
  test.use({ viewport: { width: 1280, height: 800 } });

  test("un gestionnaire choisi au verrouillage voit l'audit mais ni paramètres ni équipe ; le thème suit chaque compte", async ({
    page,
  }) => {
    await page.goto("/");
    await installerProprietaire(page);
    await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
    await ajouterCompte(page, compte("awa", "246810", "gestionnaire"));

    // The owner chooses the dark theme, then locks.
    await page.getByRole("button", { name: "Changer de thème" }).click();
    await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
    await capturer(page, "accueil-bureau-sombre");
    await page.locator("#bouton-verrouiller").click();

    // Two active accounts: a drop-down.
    const choix = page.locator("select#login-identifiant");
    await expect(choix).toBeVisible();
    await choix.selectOption("awa");
    await deverrouiller(page, "246810");
    await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
    const laterale = page.getByRole("navigation", { name: "Navigation latérale" });
    await expect(laterale.getByRole("button", { name: "Journal SHA-256" })).toBeVisible();
    await expect(laterale.getByRole("button", { name: "Équipe" })).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Paramètres" })).toHaveCount(0);
    // She never chose a theme: the device's last one applies.
    await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
    await page.getByRole("button", { name: "Changer de thème" }).click();
    await expect(page.locator("html")).toHaveAttribute("data-theme", "clair");

    await laterale.getByRole("button", { name: "Journal SHA-256" }).click();
    await expect(page.locator("#ecran-journal")).toBeVisible();
    await page.locator("#btn-verifier-journal").click();
    await expect(page.locator("#resultat-journal")).toHaveText("Chaîne SHA-256 intacte (1 entrées).");

    await page.locator("#bouton-verrouiller").click();
    await choix.selectOption("proprietaire");
    await deverrouiller(page, "123456");
    await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
    await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
  });
});
