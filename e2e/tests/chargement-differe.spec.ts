// Screens off the start path load their code when first opened: a slow load shows the busy
// state and hands the focus to the screen's heading once it comes, a failed one a French
// reason and a retry that works once the code arrives.
import { expect, test } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

test.describe("écrans chargés à la première ouverture", () => {
  test.beforeEach(async ({ page }) => {
    await page.goto("/");
    await installerProprietaire(page);
  });

  test("un chargement lent montre l'attente, puis l'écran, dont le titre prend le focus", async ({ page }) => {
    let liberer = () => {};
    const arrive = new Promise<void>((r) => (liberer = r));
    await page.route("**/assets/EcranJournal-*.js", async (route) => {
      await arrive;
      await route.continue();
    });
    await page
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Journal SHA-256" })
      .click();
    const attente = page.getByRole("status").filter({ hasText: "Ouverture de l'écran Journal…" });
    await expect(attente).toBeVisible();
    await expect(attente).toHaveAttribute("aria-busy", "true");
    liberer();
    await expect(page.locator("#ecran-journal")).toBeVisible();
    await expect(attente).toHaveCount(0);
    await expect(page.getByRole("heading", { name: /Journal SHA-256/ })).toBeFocused();
  });

  test("un code qui n'arrive pas : raison en français, puis « Réessayer » ouvre l'écran", async ({ page }) => {
    await page.route("**/assets/EcranAide-*.js", (route) => route.abort("connectionreset"));
    await page
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Aide", exact: true })
      .click();
    await expect(page.getByRole("alert")).toHaveText(
      "Ouverture de l'écran Aide impossible : son code n'a pas pu être chargé. Vérifiez la connexion, puis réessayez.",
    );
    await page.unroute("**/assets/EcranAide-*.js");
    await page.getByRole("button", { name: "Réessayer" }).click();
    await expect(page.getByTestId("ecran-aide")).toBeVisible();
  });
});
