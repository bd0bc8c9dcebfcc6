// axe-core on the screens a freelancer sets up the team with, at every width the product
// is used at; each state's screenshot is kept for a look.
import AxeBuilder from "@axe-core/playwright";
import { expect, test, type Browser, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

const LARGEURS = [360, 390, 820, 1280, 1920];
const telephone = (largeur: number) => largeur < 640;

async function contexte(browser: Browser, largeur: number) {
  return browser.newContext({
    viewport: { width: largeur, height: telephone(largeur) ? 780 : 900 },
    hasTouch: telephone(largeur) || largeur === 820,
    isMobile: telephone(largeur),
  });
}

async function verifier(page: Page, etat: string, largeur: number): Promise<void> {
  await page.screenshot({ path: `../build/captures/axe-${etat}-${largeur}.png`, fullPage: true });
  const { violations } = await new AxeBuilder({ page }).analyze();
  expect(
    violations.map((v) => `${v.id} : ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`),
    `${etat} à ${largeur} px`,
  ).toEqual([]);
}

/** Opens a screen by the menu the width offers: the modules drawer on phones, else the sidebar or header. */
async function ouvrirEcran(page: Page, largeur: number, nom: string): Promise<void> {
  if (telephone(largeur)) {
    // A focused input counts as an open keyboard on phones, which hides the bottom bar.
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await page.getByRole("button", { name: "Modules (menu principal)" }).click();
    await page.getByRole("dialog", { name: "Menu principal" }).getByRole("button", { name: nom }).click();
  } else if (nom === "Paramètres") {
    await page.locator(".zivaro-entete").getByRole("button", { name: "Paramètres" }).click();
  } else {
    await page.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: nom }).click();
  }
}

for (const largeur of LARGEURS) {
  test(`axe : équipe, paramètres, sauvegarde et formation à ${largeur} px`, async ({ browser }) => {
    const ctx = await contexte(browser, largeur);
    const page = await ctx.newPage();
    await page.goto("/");
    await installerProprietaire(page);

    await ouvrirEcran(page, largeur, "Équipe & Wi-Fi");
    await expect(page.locator("#ecran-equipe")).toBeVisible();
    await page.locator("#collab-nom").fill("Awa Koné");
    await page.locator("#collab-id").fill("awa");
    await page.locator("#collab-mdp").fill("secret1");
    await page.locator("#collab-pin").fill("111111");
    await page.locator("#btn-creer-collab").click();
    await expect(page.locator("#bloc-invitation")).toBeVisible();
    await verifier(page, "equipe", largeur);

    await ouvrirEcran(page, largeur, "Paramètres");
    await expect(page.getByTestId("ecran-parametres")).toBeVisible();
    await verifier(page, "parametres", largeur);
    await page.getByRole("button", { name: "Exporter sauvegarde AES-256-GCM" }).click();
    await expect(page.getByRole("dialog")).toBeVisible();
    await verifier(page, "sauvegarde", largeur);
    await page.keyboard.press("Escape");

    await ouvrirEcran(page, largeur, "Formation");
    await expect(page.getByRole("heading", { name: /Formation/ }).first()).toBeVisible();
    await verifier(page, "formation", largeur);
    await ctx.close();
  });

  test(`axe : dialogue des conflits et rappel de l'en-tête à ${largeur} px`, async ({ browser }) => {
    const ctx = await contexte(browser, largeur);
    const page = await ctx.newPage();
    await page.goto("/harnais/sync.html");
    await expect(page.locator("body[data-pret=oui]")).toBeAttached();
    await page.evaluate(() => {
      type Api = { monter(): void; ajouterConflits(c: unknown[]): void };
      const api = (window as unknown as { zivaroSync: Api }).zivaroSync;
      const local = {
        id: "p1",
        version_enregistrement: 3,
        numero_projet: "ORB-PRJ-2026-0042",
        nom_client: "Clinique Bon Secours",
        intitule_projet: "Site vitrine et prise de rendez-vous",
        date_debut: "18/11/2026",
        montant_verse: 450000,
      };
      api.monter();
      api.ajouterConflits([
        {
          table: "projets_freelance",
          id: "p1",
          local,
          distant: { ...local, montant_verse: 250000 },
          source: "appareil",
          origine: "awa (iPhone / iPad)",
        },
      ]);
    });
    const dialogue = page.locator("#modal-conflits-sync");
    await dialogue.locator("summary").click();
    await verifier(page, "conflit", largeur);
    await dialogue.getByRole("button", { name: "Reporter" }).click();
    await expect(page.locator("#bouton-conflits-en-attente")).toBeVisible();
    await verifier(page, "conflit-reporte", largeur);
    await ctx.close();
  });

  test(`axe : rejoindre l'équipe et le téléphone d'un collaborateur à ${largeur} px`, async ({ browser }) => {
    const ctx = await contexte(browser, largeur);
    const page = await ctx.newPage();
    await page.goto("/harnais/securite.html?rejoindre");
    await expect(page.locator("#ecran-rejoindre-equipe")).toBeVisible();
    await verifier(page, "rejoindre", largeur);

    await page.goto("/harnais/coquille.html?role=operateur&secondaire");
    await expect(page.locator("body[data-pret=oui]")).toBeAttached();
    await page.evaluate(async () => {
      const api = (window as unknown as { zivaroCoquille: { reinitialiser(): Promise<void>; monter(): void } })
        .zivaroCoquille;
      await api.reinitialiser();
      api.monter();
    });
    await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();
    await verifier(page, "telephone", largeur);
    await ctx.close();
  });
}
