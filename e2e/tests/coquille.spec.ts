import { expect, test, type Page } from "@playwright/test";

type Api = import("../harnais/coquille").ApiCoquille;
type Fenetre = { zivaroCoquille: Api };

const TAILLES = {
  telephone: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  tablette: { viewport: { width: 800, height: 1000 } },
  bureau: { viewport: { width: 1280, height: 800 } },
};

async function monter(page: Page, requete = "role=proprietaire"): Promise<void> {
  await page.goto(`/harnais/coquille.html?${requete}`);
  await expect(page.locator("body[data-pret=oui]")).toBeAttached();
  await page.evaluate(async () => {
    const api = (window as unknown as Fenetre).zivaroCoquille;
    await api.reinitialiser();
    api.monter();
  });
  await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();
}

const api = (page: Page) => ({
  envoyer: (action: Parameters<Api["envoyer"]>[0]) =>
    page.evaluate((a) => (window as unknown as Fenetre).zivaroCoquille.envoyer(a), action),
});

test.describe("téléphone", () => {
  test.use(TAILLES.telephone);

  test("barre inférieure, tiroir Plus, Escape, thème sombre", async ({ page }) => {
    await monter(page);
    await expect(page.locator("html")).toHaveClass(/zivaro-apk-phone/);
    const barre = page.getByTestId("barre-inferieure");
    await expect(barre).toBeVisible();
    await expect(page.locator(".zivaro-laterale")).toBeHidden();

    await barre.getByRole("button", { name: "Plus" }).click();
    const plus = page.getByRole("dialog", { name: "Plus" });
    await expect(plus).toBeVisible();
    await expect(plus.getByRole("button").first()).toBeFocused();
    await page.keyboard.press("Escape");
    await expect(plus).toBeHidden();
    await expect(barre.getByRole("button", { name: "Plus" })).toBeFocused();

    await barre.getByRole("button", { name: "Plus" }).click();
    await plus.getByRole("button", { name: "Mode sombre" }).click();
    await expect(plus).toBeHidden();
    await expect(page.locator("html")).toHaveAttribute("data-theme", "sombre");
    expect(await page.evaluate(() => localStorage.getItem("zivaro-theme-id-proprietaire"))).toBe("sombre");

    // A secondary screen: contextual bar with the way home, no bottom bar; its Retour goes home.
    await api(page).envoyer({ type: "naviguer", ecran: "apropos" });
    await expect(page.locator(".zivaro-contextuelle")).toBeVisible();
    await expect(page.locator(".zivaro-contextuelle").getByRole("button", { name: "Accueil" })).toBeVisible();
    await expect(barre).toHaveClass(/zivaro-bnav-hidden/);
    await page.locator(".zivaro-contextuelle").getByRole("button", { name: "Retour" }).click();
    await expect(barre).not.toHaveClass(/zivaro-bnav-hidden/);
    await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();
  });

  test("la vue formulaire d'un module et un champ focalisé masquent la barre inférieure", async ({ page }) => {
    await monter(page);
    const barre = page.getByTestId("barre-inferieure");
    await barre.getByRole("button", { name: "Projets & Devis" }).click();
    await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module1");
    await api(page).envoyer({ type: "vueModule", vue: "formulaire" });
    await expect(barre).toHaveClass(/zivaro-bnav-hidden/);
    await api(page).envoyer({ type: "vueModule", vue: "liste" });
    await expect(barre).toBeVisible();

    await page.evaluate(() => {
      const champ = document.createElement("input");
      champ.id = "champ-test";
      const coche = document.createElement("input");
      coche.type = "checkbox";
      coche.id = "coche-test";
      document.querySelector("main")!.append(champ, coche);
    });
    await page.focus("#coche-test");
    await expect(page.locator("html")).not.toHaveClass(/zivaro-kb-open/);
    await page.focus("#champ-test");
    await expect(page.locator("html")).toHaveClass(/zivaro-kb-open/);
    await expect(barre).toBeHidden();
  });
});

test.describe("téléphone, clavier à l'écran et barre inférieure", () => {
  test.use(TAILLES.telephone);

  /**
   * A field at the top, a second one, and a button where the bottom bar comes back; each
   * click and each change of the keyboard class is logged in order.
   */
  async function preparer(page: Page): Promise<void> {
    await monter(page);
    await page.evaluate(() => {
      const journal: string[] = [];
      (window as unknown as { journal: string[] }).journal = journal;
      const principal = document.querySelector("main")!;
      for (const id of ["champ-a", "champ-b"]) {
        const champ = document.createElement("input");
        champ.id = id;
        champ.setAttribute("aria-label", id);
        principal.prepend(champ);
      }
      const bouton = document.createElement("button");
      bouton.id = "bouton-bas";
      bouton.textContent = "Valider";
      bouton.style.cssText = "position: fixed; bottom: 8px; left: 8px; right: 8px; height: 44px; z-index: 1";
      bouton.addEventListener("click", () => journal.push("clic Valider"));
      document.body.append(bouton);
      const racine = document.documentElement;
      let ouvert = racine.classList.contains("zivaro-kb-open");
      new MutationObserver(() => {
        const maintenant = racine.classList.contains("zivaro-kb-open");
        if (maintenant !== ouvert) journal.push(maintenant ? "barre masquée" : "barre revenue");
        ouvert = maintenant;
      }).observe(racine, { attributes: true, attributeFilter: ["class"] });
    });
    await page.locator("#champ-a").tap();
    await expect(page.locator("html")).toHaveClass(/zivaro-kb-open/);
    await page.evaluate(() => ((window as unknown as { journal: string[] }).journal.length = 0));
  }

  const journal = (page: Page) => page.evaluate(() => (window as unknown as { journal: string[] }).journal);

  const CAS: { nom: string; agir: (page: Page) => Promise<void>; attendu: string[] }[] = [
    {
      // The bar comes back as the click is delivered, its target already chosen.
      nom: "un tap sur le bouton où la barre revient atteint le bouton",
      agir: (page) => page.locator("#bouton-bas").tap(),
      attendu: ["barre revenue", "clic Valider"],
    },
    {
      nom: "d'un champ à l'autre par un tap, la barre ne revient pas entre les deux",
      agir: (page) => page.locator("#champ-b").tap(),
      attendu: [],
    },
    {
      nom: "un tap sur le titre de l'écran ferme le clavier : la barre revient",
      agir: (page) => page.getByRole("heading", { name: /Tableau de bord — / }).tap(),
      attendu: ["barre revenue"],
    },
  ];
  for (const { nom, agir, attendu } of CAS) {
    test(nom, async ({ page }) => {
      await preparer(page);
      await agir(page);
      await expect.poll(() => journal(page)).toEqual(attendu);
      const barre = page.getByTestId("barre-inferieure");
      if (attendu.includes("barre revenue")) await expect(barre).toBeVisible();
      else await expect(barre).toBeHidden();
    });
  }

  test("au clavier, quitter le champ pour un bouton rend la barre aussitôt", async ({ page }) => {
    await preparer(page);
    // Judged in the same turn as the focus change: no delay to wait for.
    const ouvert = await page.evaluate(() => {
      document.getElementById("bouton-bas")!.focus();
      return document.documentElement.classList.contains("zivaro-kb-open");
    });
    expect(ouvert).toBe(false);
  });
});

test.describe("tablette", () => {
  test.use(TAILLES.tablette);

  test("barre latérale courte, bouton Retour d'en-tête, tiroir des modules", async ({ page }) => {
    await monter(page);
    await expect(page.getByTestId("barre-inferieure")).toBeHidden();
    const laterale = page.getByRole("navigation", { name: "Navigation latérale" });
    await expect(laterale.getByText("Projets & Devis")).toBeVisible();
    await expect(page.getByRole("button", { name: "Retour", exact: true })).toHaveCount(0);

    await laterale.getByRole("button", { name: /Aide/ }).click();
    await expect(page.getByTestId("ecran-aide")).toBeVisible();
    await page.locator(".zivaro-entete").getByRole("button", { name: "Retour" }).click();
    await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();

    await page.getByRole("button", { name: "Menu principal" }).click();
    const tiroir = page.getByRole("dialog", { name: "Menu principal" });
    await expect(tiroir.getByRole("button", { name: "Tableau de bord" })).toHaveAttribute("aria-current", "page");
    // Back closes the drawer and nothing else.
    await page.evaluate(() => window.dispatchEvent(new Event("zivaro-back")));
    await expect(tiroir).toBeHidden();
    await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();
  });
});

test.describe("bureau", () => {
  test.use(TAILLES.bureau);

  const MENUS = [
    ["proprietaire", true, true],
    ["gestionnaire", true, false],
    ["operateur", false, false],
    ["lecteur", false, false],
  ] as const;
  for (const [role, audit, equipe] of MENUS) {
    test(`menus du rôle ${role}`, async ({ page }) => {
      await monter(page, `role=${role}`);
      const laterale = page.getByRole("navigation", { name: "Navigation latérale" });
      await expect(laterale.getByRole("button", { name: "Journal SHA-256" })).toHaveCount(audit ? 1 : 0);
      await expect(laterale.getByRole("button", { name: "Équipe" })).toHaveCount(equipe ? 1 : 0);
      await expect(laterale.getByRole("button", { name: "Paramètres" })).toHaveCount(0);
      // The header's button is the way to the settings on wide screens, for the owner only.
      await expect(page.getByRole("button", { name: "Paramètres" })).toHaveCount(role === "proprietaire" ? 1 : 0);
      await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(
        role === "lecteur" ? 0 : 1,
      );
      // A refused navigation does nothing and shows nothing.
      await api(page).envoyer({ type: "naviguer", ecran: "journal" });
      await expect(page.locator("#ecran-journal")).toHaveCount(audit ? 1 : 0);
      await api(page).envoyer({ type: "naviguer", ecran: "equipe" });
      await expect(page.locator("#ecran-equipe")).toHaveCount(equipe ? 1 : 0);
    });
  }

  test("aucun rôle n'ouvre le journal sur un appareil secondaire", async ({ page }) => {
    await monter(page, "role=proprietaire&secondaire");
    await expect(page.getByRole("button", { name: "Journal SHA-256" })).toHaveCount(0);
    await expect(page.getByRole("button", { name: /Équipe/ })).toHaveCount(0);
    await expect(page.getByText("Mode collaborateur")).toBeVisible();
  });

  test("exemples puis vérification du journal, intact puis altéré", async ({ page }) => {
    await monter(page);
    await page.getByRole("button", { name: "Charger des exemples (5 modules)" }).click();
    await expect(page.getByRole("button", { name: "Charger des exemples (5 modules)" })).toHaveCount(0);
    // The button is gone: focus lands on the counts, not on the page.
    await expect(page.getByRole("group", { name: "Indicateurs du tableau de bord" })).toBeFocused();
    // All fifteen samples, so their journal line is written before the filler's.
    const total = page.locator(".zivaro-indicateur", { hasText: "Total enregistrements" });
    await expect(total).toContainText(/15$/);
    await expect(page.getByText("Chargement des exemples…")).toHaveCount(0);

    await page.evaluate(() => (window as unknown as Fenetre).zivaroCoquille.remplirJournal(90));
    await page.getByRole("button", { name: "Journal SHA-256" }).click();
    await expect(page.locator("#ecran-journal tbody tr")).toHaveCount(80);
    await expect(page.locator("#ecran-journal tbody tr").first()).toContainText("projets_freelance:f89");
    await page.locator("#btn-verifier-journal").click();
    await expect(page.locator("#resultat-journal")).toHaveText("Chaîne SHA-256 intacte (91 entrées).");

    await page.evaluate(async () => {
      const base = await (window as unknown as Fenetre).zivaroCoquille.base();
      const entrees = await base.getAllFromIndex("journal", "horodatage");
      await base.put("journal", { ...entrees[3], details: "version=9" });
    });
    await page.locator("#btn-verifier-journal").click();
    await expect(page.locator("#resultat-journal")).toHaveText("Anomalie détectée à l'index 3.");
  });

  test("formulaire modifié : le dialogue de protection, Retour, puis un verrouillage le fait disparaître", async ({
    page,
  }) => {
    await monter(page);
    await page.getByRole("button", { name: "Masquer menu" }).click();
    await expect(page.locator(".zivaro-laterale")).toBeHidden();
    await page.getByRole("button", { name: "Afficher menu" }).click();

    const laterale = page.getByRole("navigation", { name: "Navigation latérale" });
    await laterale.getByRole("button", { name: /Catalogue Offres/ }).click();
    // The workspace loads its code when first opened: its form exists, and can be modified, once drawn.
    await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module2");
    await api(page).envoyer({ type: "sale", sale: true });
    await laterale.getByRole("button", { name: "Aide" }).click();
    const dialogue = page.getByRole("alertdialog", { name: "Modifications non enregistrées" });
    await expect(dialogue).toBeVisible();
    await expect(dialogue.getByRole("button", { name: "Continuer la saisie" })).toBeFocused();
    // Back closes the dialog as "Continuer la saisie" does.
    await page.evaluate(() => window.dispatchEvent(new Event("zivaro-back")));
    await expect(dialogue).toBeHidden();
    await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module2");

    await laterale.getByRole("button", { name: "Aide" }).click();
    await expect(dialogue).toBeVisible();
    await page.evaluate(() => (window as unknown as Fenetre).zivaroCoquille.verrouiller());
    await expect(page.locator("#face-verrouillee")).toBeVisible();
    await page.evaluate(() =>
      (window as unknown as Fenetre).zivaroCoquille.deverrouiller({
        id: "id-lecteur",
        identifiant: "lecteur",
        nom_complet: "Lecteur",
        role: "lecteur",
      }),
    );
    await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();
    await expect(dialogue).toHaveCount(0);
    // Another account's unlock left no history to step back into.
    await page.evaluate(() => window.dispatchEvent(new Event("zivaro-back")));
    await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();
  });

  test("un module qui annule zivaro-back-module garde la main", async ({ page }) => {
    await monter(page);
    await page
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: /Clients PME/ })
      .click();
    await page.evaluate(() => window.addEventListener("zivaro-back-module", (e) => e.preventDefault(), { once: true }));
    await page.evaluate(() => window.dispatchEvent(new Event("zivaro-back")));
    await expect(page.getByTestId("ecran-module")).toBeVisible();
    await page.evaluate(() => window.dispatchEvent(new Event("zivaro-back")));
    await expect(page.getByRole("heading", { name: /Tableau de bord — / })).toBeVisible();
  });
});
