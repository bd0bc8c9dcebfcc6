import { expect, test, type Page } from "@playwright/test";

const PAGE = "/harnais/securite.html";
const TAILLES = [
  { nom: "téléphone", viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  { nom: "tablette", viewport: { width: 800, height: 1000 }, hasTouch: true, isMobile: false },
  { nom: "bureau", viewport: { width: 1280, height: 800 }, hasTouch: false, isMobile: false },
];

type Harnais = {
  viderBase(): Promise<void>;
  ajouterCompte(identifiant: string, pin: string, role: string, actif?: boolean): Promise<void>;
  lireComptes(): Promise<{ identifiant: string }[]>;
};

async function ouvrir(page: Page, requete = ""): Promise<void> {
  await page.goto(PAGE + requete);
  await page.locator("body[data-pret=oui]").waitFor({ state: "attached" });
}

/** A fresh store and session, then the page again. */
async function repartirDeZero(page: Page, preparer?: (h: Harnais) => Promise<void>): Promise<void> {
  await ouvrir(page);
  await page.evaluate(
    async (code) => {
      sessionStorage.clear();
      localStorage.clear();
      const h = (window as unknown as { zivaroSecurite: Harnais }).zivaroSecurite;
      await h.viderBase();
      if (code) await new Function("h", `return (${code})(h)`)(h);
    },
    preparer ? preparer.toString() : "",
  );
  await ouvrir(page);
}

for (const taille of TAILLES) {
  test.describe(taille.nom, () => {
    test.use({ viewport: taille.viewport, hasTouch: taille.hasTouch, isMobile: taille.isMobile });

    test("installation depuis l'étape 1, rechargement, nouvelle fenêtre, mauvais puis bon PIN", async ({
      page,
      context,
    }) => {
      await repartirDeZero(page);
      await expect(page.getByText("Initialisation de l'appareil maître")).toBeVisible();
      await expect(page.locator("#champ-identifiant")).toHaveValue("proprietaire");
      await expect(page.locator("#champ-pays")).toHaveValue("CG");

      await page.locator("#champ-identifiant").fill(" Proprietaire ");
      await page.locator("#champ-pin").pressSequentially("12a34");
      await expect(page.locator("#champ-pin")).toHaveValue("1234");
      await page.locator("#bouton-creer-proprietaire").click();
      await expect(page.getByRole("alert")).toHaveText("Le code PIN doit comporter exactement 6 chiffres.");
      await page.locator("#champ-pin").pressSequentially("5678");
      await expect(page.getByRole("alert")).toHaveCount(0);
      await expect(page.locator("#champ-pin")).toHaveValue("123456");
      await page.locator("#champ-pin-confirmation").fill("123465");
      await page.locator("#bouton-creer-proprietaire").click();
      await expect(page.getByRole("alert")).toHaveText("Les deux codes PIN ne correspondent pas.");
      await expect(page.locator("#champ-pin-confirmation")).toBeFocused();
      await page.locator("#champ-pin-confirmation").fill("123456");
      // Two presses in a row make one owner.
      await page.locator("#bouton-creer-proprietaire").dblclick();
      await expect(page.getByRole("heading", { name: "Votre clé de secours" })).toBeFocused();
      await expect(page.locator("#cle-secours")).toHaveText(/^([A-Z2-9]{4}-){4}[A-Z2-9]{4}$/);
      await page.locator("#bouton-cle-conservee").click();
      await expect(page.locator("#face-deverrouillee")).toHaveText("Connecté : Proprietaire");
      expect(
        await page.evaluate(() => (window as unknown as { zivaroSecurite: Harnais }).zivaroSecurite.lireComptes()),
      ).toHaveLength(1);
      expect(await page.evaluate(() => localStorage.getItem("zivaro-assistant-draft-v1"))).toBeNull();

      await ouvrir(page);
      await expect(page.locator("#face-deverrouillee")).toBeVisible();

      // Another window: same store, its own session store.
      const autre = await context.newPage();
      await ouvrir(autre);
      await expect(autre.locator("#ecran-connexion")).toBeVisible();
      await expect(
        autre.getByText("Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales."),
      ).toBeVisible();
      await expect(autre.locator("#login-identifiant")).toHaveValue("Proprietaire");
      await expect(autre.locator("#login-pin")).toHaveAttribute("placeholder", "••••••");
      await expect(autre.getByText("Saisissez vos 6 chiffres")).toBeVisible();
      await autre.locator("#login-pin").pressSequentially("65432");
      await expect(autre.getByText("5 / 6 chiffres saisis")).toBeVisible();
      await expect(autre.locator(".securite-point-plein")).toHaveCount(5);
      await autre.locator("#login-pin").pressSequentially("19");
      await expect(autre.locator("#login-pin")).toHaveValue("654321");
      await expect(autre.getByText("PIN complet — prêt à déverrouiller")).toBeVisible();
      await autre.locator("#bouton-deverrouiller").click();
      await expect(autre.getByRole("alert")).toHaveText("Code PIN incorrect. Veuillez réessayer.");
      await expect(autre.locator("#login-pin")).toHaveValue("");
      await expect(autre.locator("#login-identifiant")).toHaveValue("Proprietaire");

      await autre.locator("#login-identifiant").fill("proprietaire");
      await expect(autre.getByRole("alert")).toHaveCount(0);
      await autre.locator("#login-pin").fill("123456");
      await autre.locator("#login-pin").press("Enter");
      await expect(autre.locator("#face-deverrouillee")).toHaveText("Connecté : Proprietaire");
    });
  });
}

test("le brouillon ramène l'étape et les saisies, sans le PIN", async ({ page }) => {
  await repartirDeZero(page);
  await page.locator("#champ-pays").selectOption("SN");
  await page.locator("#champ-pin").fill("123456");
  await page.locator("#champ-pin-confirmation").fill("123456");
  await page.getByRole("button", { name: "Configurer ma structure" }).click();
  await expect(page.getByLabel("Nom de votre structure")).toBeFocused();
  await page.getByLabel("Nom de votre structure").fill("Clinique Espoir");
  // The city follows the chosen country while it is still the previous capital.
  await expect(page.getByLabel("Ville de signature")).toHaveValue("Dakar");
  await expect(page.getByLabel("Fonction du signataire")).toHaveValue("Le Directeur");

  await ouvrir(page);
  await expect(page.getByLabel("Nom de votre structure")).toHaveValue("Clinique Espoir");
  expect(await page.evaluate(() => localStorage.getItem("zivaro-assistant-draft-v1"))).not.toContain("123456");
  await expect(page.locator("#champ-pin-confirmation")).toHaveCount(0);
  // The PIN is gone: creating from step 2 brings step 1 back with the message.
  await page.locator("#bouton-creer-proprietaire").click();
  await expect(page.getByRole("alert")).toHaveText("Le code PIN doit comporter exactement 6 chiffres.");
  await expect(page.locator("#champ-pin")).toBeFocused();
  await expect(page.locator("#champ-pays")).toHaveValue("SN");
});

test("plusieurs comptes actifs : liste déroulante sans le compte révoqué", async ({ page }) => {
  await repartirDeZero(page, async (h) => {
    await h.ajouterCompte("proprietaire", "111111", "proprietaire");
    await h.ajouterCompte("revoque", "222222", "lecteur", false);
    await h.ajouterCompte("awa", "333333", "operateur");
  });
  const choix = page.locator("select#login-identifiant");
  await expect(choix.locator("option")).toHaveCount(2);
  // Table order is the order of the random ids.
  expect((await choix.locator("option").allTextContents()).sort()).toEqual([
    "Nom de awa (awa)",
    "Nom de proprietaire (proprietaire)",
  ]);
  await choix.selectOption("awa");
  await page.locator("#login-pin").fill("333333");
  await page.locator("#bouton-deverrouiller").click();
  await expect(page.locator("#face-deverrouillee")).toHaveText("Connecté : awa");
});

test("PIN oublié : la clé de secours remise à l'installation, enregistrée en PDF, remplace le PIN", async ({
  page,
}) => {
  await repartirDeZero(page);
  await page.locator("#champ-pin").fill("123456");
  await page.locator("#champ-pin-confirmation").fill("123456");
  await page.locator("#bouton-creer-proprietaire").click();
  const cle = (await page.locator("#cle-secours").textContent())!;
  const telechargement = page.waitForEvent("download");
  await page.getByRole("button", { name: "Enregistrer la clé en PDF" }).click();
  const fichier = await telechargement;
  expect(fichier.suggestedFilename()).toBe("Cle_de_secours_ZIVARO.pdf");
  const chemin = await fichier.path();
  const { readFileSync } = await import("node:fs");
  expect(readFileSync(chemin!).subarray(0, 5).toString()).toBe("%PDF-");
  await expect(page.getByRole("status")).toContainText("Cle_de_secours_ZIVARO.pdf");
  await page.locator("#bouton-cle-conservee").click();
  await page.locator("#face-deverrouillee").waitFor();
  // The key is stored nowhere in clear.
  const stocke = await page.evaluate(
    async () =>
      JSON.stringify(await (window as unknown as { zivaroSecurite: Harnais }).zivaroSecurite.lireComptes()) +
      JSON.stringify(localStorage) +
      JSON.stringify(sessionStorage),
  );
  expect(stocke).not.toContain(cle.replace(/-/g, "").slice(0, 8));
  expect(stocke).not.toContain(cle.slice(0, 9));

  await page.evaluate(() => sessionStorage.clear());
  await ouvrir(page);
  await page.getByRole("button", { name: "PIN oublié ?" }).click();
  await expect(page.locator("#secours-cle")).toBeFocused();
  await page.locator("#secours-cle").fill("ABCD-EFGH-JKMN-PQRS-TUVW");
  await page.locator("#secours-pin").fill("654321");
  await page.locator("#secours-pin-confirmation").fill("654321");
  await page.locator("#bouton-reinitialiser-pin").click();
  await expect(page.getByRole("alert")).toHaveText("Clé de secours incorrecte.");
  await expect(page.locator("#secours-cle")).toBeFocused();
  await page.getByRole("button", { name: "Retour au code PIN" }).click();
  await expect(page.locator("#login-pin")).toBeFocused();
  await page.getByRole("button", { name: "PIN oublié ?" }).click();
  await page.locator("#secours-cle").fill(cle.toLowerCase());
  await page.locator("#secours-pin").fill("654321");
  await page.locator("#secours-pin-confirmation").fill("654321");
  await page.locator("#secours-pin-confirmation").press("Enter");
  await expect(page.locator("#face-deverrouillee")).toHaveText("Connecté : proprietaire");

  await page.evaluate(() => sessionStorage.clear());
  await ouvrir(page);
  await page.locator("#login-pin").fill("654321");
  await page.locator("#bouton-deverrouiller").click();
  await expect(page.locator("#face-deverrouillee")).toHaveText("Connecté : proprietaire");
});

/** Whether the page is wider than its window: a horizontal scroll the user would have to make. */
const deborde = (page: Page) =>
  page.evaluate(() => document.documentElement.scrollWidth > document.documentElement.clientWidth);
const fond = (page: Page) => page.evaluate(() => getComputedStyle(document.body).backgroundColor);

test("installation et verrouillage aux trois tailles et dans les deux thèmes : dans la fenêtre, thème appliqué (captures)", async ({
  browser,
}) => {
  for (const taille of TAILLES) {
    const fonds = new Map<string, string>();
    for (const theme of ["clair", "sombre"]) {
      const contexte = await browser.newContext({
        viewport: taille.viewport,
        hasTouch: taille.hasTouch,
        isMobile: taille.isMobile,
      });
      const page = await contexte.newPage();
      await repartirDeZero(page);
      await ouvrir(page, `?theme=${theme}`);
      await page.locator("#bouton-creer-proprietaire").click();
      await expect(page.getByRole("alert")).toHaveText("Le code PIN doit comporter exactement 6 chiffres.");
      await expect(page.getByRole("alert")).toBeInViewport();
      expect(await deborde(page), `installation, ${taille.nom}, ${theme}`).toBe(false);
      fonds.set(theme, await fond(page));
      await page.screenshot({ path: `../build/captures/installation-${taille.nom}-${theme}.png` });
      await page.locator("#champ-pin").fill("123456");
      await page.locator("#champ-pin-confirmation").fill("123456");
      await page.locator("#bouton-creer-proprietaire").click();
      await expect(page.locator("#cle-secours")).toBeInViewport();
      await expect(page.locator("#bouton-cle-conservee")).toBeInViewport();
      expect(await deborde(page), `clé de secours, ${taille.nom}, ${theme}`).toBe(false);
      await page.screenshot({ path: `../build/captures/cle-secours-${taille.nom}-${theme}.png` });
      await page.locator("#bouton-cle-conservee").click();
      await page.locator("#face-deverrouillee").waitFor();
      await page.evaluate(() => sessionStorage.clear());
      await ouvrir(page, `?theme=${theme}`);
      await page.locator("#login-pin").fill("123");
      await expect(page.getByText("3 / 6 chiffres saisis")).toBeVisible();
      await expect(page.locator("#bouton-deverrouiller")).toBeInViewport();
      expect(await deborde(page), `verrouillage, ${taille.nom}, ${theme}`).toBe(false);
      expect(await fond(page)).toBe(fonds.get(theme));
      await page.screenshot({ path: `../build/captures/verrouillage-${taille.nom}-${theme}.png` });
      await contexte.close();
    }
    expect(fonds.get("sombre"), `fond du thème sombre, ${taille.nom}`).not.toBe(fonds.get("clair"));
  }
});
