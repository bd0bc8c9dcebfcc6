import { expect, test, type Page } from "@playwright/test";

type Api = import("../harnais/formulaire").ApiFormulaire;
type Fenetre = { zivaroFormulaire: Api };
type Options = Parameters<Api["monter"]>[0];

const TAILLES = {
  telephone: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  bureau: { viewport: { width: 1280, height: 800 } },
};

async function monter(page: Page, options: Options = {}): Promise<void> {
  await page.goto("/harnais/formulaire.html");
  await expect(page.locator("body[data-pret=oui]")).toBeAttached();
  await page.evaluate((o) => {
    const api = (window as unknown as Fenetre).zivaroFormulaire;
    api.oublierBrouillons();
    api.monter(o);
  }, options);
  await expect(page.getByRole("heading", { name: "Enregistrer — Projet client" })).toBeVisible();
}

const journal = (page: Page) => page.evaluate(() => (window as unknown as Fenetre).zivaroFormulaire.journal());

async function remplir(page: Page): Promise<void> {
  await page.getByLabel("Client PME / Commerce *").fill("Clinique Espoir");
  await page.getByLabel("Livrable & périmètre *").fill("Site vitrine");
  await page.getByLabel("Nb jalons / packs *").pressSequentially("2");
  await page.getByLabel("Tarif unitaire (FCFA) *").pressSequentially("150 000");
  await page.getByLabel("Acompte / Encaissé (FCFA) *").pressSequentially("50000");
}

test.describe("bureau", () => {
  test.use(TAILLES.bureau);

  test("le budget se calcule en tapant, l'enregistrement crée une fiche", async ({ page }) => {
    await monter(page);
    await remplir(page);
    await expect(page.getByLabel("Budget total (FCFA)")).toHaveValue("300\u00A0000 FCFA");
    await expect(page.getByLabel("Reste à facturer (FCFA)")).toHaveValue("250\u00A0000 FCFA");
    const tarif = page.getByLabel("Tarif unitaire (FCFA) *");
    await expect(tarif).toHaveValue("150\u202F000");
    await tarif.focus();
    await expect(tarif).toHaveValue("150000");
    await page.screenshot({ path: "../build/captures/formulaire-bureau.png", fullPage: true });

    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(page.locator("#message-liste")).toHaveText("Enregistrement créé avec succès.");
    const { enregistrees } = await journal(page);
    expect(enregistrees).toHaveLength(1);
    expect(enregistrees[0]).toMatchObject({
      nom_client: "Clinique Espoir",
      quantite: 2,
      prix_unitaire: 150000,
      montant_total: 300000,
      est_exemple: false,
    });
  });

  test("un acompte au-delà du budget demande confirmation avant l'enregistrement", async ({ page }) => {
    await monter(page);
    await remplir(page);
    const acompte = page.getByLabel("Acompte / Encaissé (FCFA) *");
    await acompte.fill("400000");
    await expect(page.getByLabel("Reste à facturer (FCFA)")).toHaveValue("0 FCFA");
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    const dialogue = page.getByRole("alertdialog", { name: "Acompte supérieur au budget" });
    await expect(dialogue).toContainText("dépasse le budget total (300\u00A0000 FCFA) de 100\u00A0000 FCFA");
    await dialogue.getByRole("button", { name: "Corriger l'acompte" }).click();
    await expect(acompte).toBeFocused();
    expect((await journal(page)).enregistrees).toHaveLength(0);

    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await dialogue.getByRole("button", { name: "Enregistrer quand même" }).click();
    await expect(page.locator("#message-liste")).toHaveText("Enregistrement créé avec succès.");
    expect((await journal(page)).enregistrees[0]).toMatchObject({ montant_verse: 400000, reste_a_payer: 0 });
  });

  test("montant : chaque façon de remplacer la saisie ne garde rien de l'ancien texte", async ({ page }) => {
    await monter(page);
    const tarif = page.getByLabel("Tarif unitaire (FCFA) *");
    const chemins: [string, () => Promise<void>][] = [
      ["remplir", () => tarif.fill("900000")],
      [
        "tout sélectionner dès le focus, puis taper",
        async () => {
          // Focus and select-all in one task, before any render: the grouped text must not come back.
          await tarif.evaluate((e: HTMLInputElement) => (e.focus(), e.select()));
          await page.keyboard.type("900000");
        },
      ],
      [
        "Ctrl+A puis taper",
        async () => {
          await tarif.click();
          await page.keyboard.press("ControlOrMeta+A");
          await page.keyboard.type("900000");
        },
      ],
      [
        "effacer puis taper",
        async () => {
          await tarif.click();
          await page.keyboard.press("End");
          for (let i = 0; i < 8; i++) await page.keyboard.press("Backspace");
          await page.keyboard.type("900000");
        },
      ],
      [
        "coller",
        async () => {
          await tarif.click();
          await page.keyboard.press("ControlOrMeta+A");
          await page.keyboard.insertText("900 000");
        },
      ],
      [
        "vider puis taper",
        async () => {
          await tarif.fill("");
          await tarif.pressSequentially("900000");
        },
      ],
    ];
    for (const [chemin, remplacer] of chemins) {
      await tarif.fill("150000");
      await tarif.blur();
      await expect(tarif).toHaveValue("150\u202F000");
      await remplacer();
      await tarif.blur();
      await expect(tarif, chemin).toHaveValue("900\u202F000");
    }
  });

  test("toutes les erreurs à la fois, sous leur champ, et rien n'est enregistré", async ({ page }) => {
    await monter(page);
    await page.getByLabel("Livrable & périmètre *").fill("Site vitrine");
    await page.getByLabel("Nb jalons / packs *").pressSequentially("1");
    await page.getByLabel("Tarif unitaire (FCFA) *").pressSequentially("1000");
    await page.getByLabel("Acompte / Encaissé (FCFA) *").pressSequentially("-500");
    await page.getByLabel("Date démarrage *").fill("");
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();

    const erreurs = page.locator(".formulaire-erreur");
    await expect(erreurs).toHaveText([
      "Le champ « Date démarrage » est obligatoire.",
      "Le champ « Client PME / Commerce » est obligatoire.",
      "Le champ « Acompte / Encaissé » ne peut pas être négatif.",
    ]);
    await expect(page.getByLabel("Date démarrage *")).toBeFocused();
    await expect(page.getByLabel("Client PME / Commerce *")).toHaveAttribute("aria-invalid", "true");
    await page.screenshot({ path: "../build/captures/formulaire-erreurs.png", fullPage: true });
    expect((await journal(page)).appels).toBe(0);
  });

  test("date : masque, contrôle en tapant, calendrier", async ({ page }) => {
    await monter(page);
    const date = page.getByLabel("Date livraison cible *");
    await date.fill("");
    await date.pressSequentially("310220261");
    await expect(date).toHaveValue("31/02/2026");
    await expect(page.getByText("La date 31/02/2026 n'existe pas dans le calendrier.")).toBeVisible();

    const bouton = page.getByRole("button", { name: "Ouvrir le calendrier pour Date livraison cible" });
    await bouton.click();
    const calendrier = page.getByRole("dialog", { name: "Calendrier Date livraison cible" });
    await expect(calendrier).toBeVisible();
    await expect(bouton).toHaveAttribute("aria-expanded", "true");
    await expect(calendrier.locator("button").nth(2)).toBeVisible();
    await expect(page.locator("[data-zivaro-calendrier-ouvert]")).toHaveCount(1);
    await page.screenshot({ path: "../build/captures/formulaire-calendrier.png" });
    await page.keyboard.press("Escape");
    await expect(calendrier).toBeHidden();
    await expect(bouton).toBeFocused();

    await bouton.click();
    await calendrier.getByLabel("Année").selectOption("2045");
    await calendrier.getByRole("button", { name: "+10a" }).click();
    await expect(calendrier.getByLabel("Année")).toHaveValue("2050");
    await calendrier.getByLabel("Mois").selectOption({ label: "Mars" });
    await calendrier.getByRole("button", { name: "5 Mars 2050", exact: true }).click();
    await expect(calendrier).toBeHidden();
    await expect(date).toHaveValue("05/03/2050");
    await expect(page.locator(".formulaire-erreur")).toHaveCount(0);

    await bouton.click();
    await expect(calendrier.getByRole("button", { name: "5 Mars 2050", exact: true })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
    await page.getByRole("heading").click();
    await expect(calendrier).toBeHidden();

    await bouton.click();
    await page.evaluate(() => window.dispatchEvent(new Event("zivaro-back-cal")));
    await expect(calendrier).toBeHidden();
  });

  test("abandon puis nouvelle fiche : le brouillon revient", async ({ page }) => {
    await monter(page);
    await page.getByLabel("Client PME / Commerce *").fill("Pharmacie de la Paix");
    await page.evaluate(() => (window as unknown as Fenetre).zivaroFormulaire.retour());
    const dialogue = page.getByRole("alertdialog", { name: "Modifications non enregistrées" });
    await expect(dialogue).toContainText(
      "Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos modifications ?",
    );
    await expect(dialogue.getByRole("button")).toHaveText(["Continuer la saisie", "Abandonner", "Enregistrer"]);
    await expect(dialogue.getByRole("button", { name: "Continuer la saisie" })).toBeFocused();
    await page.keyboard.press("Escape");
    await expect(dialogue).toBeHidden();

    await page.evaluate(() => (window as unknown as Fenetre).zivaroFormulaire.retour());
    await dialogue.getByRole("button", { name: "Abandonner" }).click();
    await page.getByRole("button", { name: "Nouveau" }).click();
    await expect(page.getByLabel("Client PME / Commerce *")).toHaveValue("Pharmacie de la Paix");
  });

  test("deux appuis pendant un enregistrement lent ne créent qu'une fiche", async ({ page }) => {
    await monter(page, { ralenti: true });
    await remplir(page);
    const bouton = page.getByRole("button", { name: "Enregistrer", exact: true });
    // Both presses land before the next render, as a quick double tap does.
    await bouton.evaluate((b: HTMLButtonElement) => {
      b.click();
      b.click();
    });
    await expect(bouton).toBeDisabled();
    await expect(bouton).toHaveAttribute("aria-busy", "true");
    await page.getByLabel("Client PME / Commerce *").press("Enter");
    await page.evaluate(() => (window as unknown as Fenetre).zivaroFormulaire.liberer());
    await expect(page.locator("#message-liste")).toHaveText("Enregistrement créé avec succès.");
    expect((await journal(page)).appels).toBe(1);
  });

  test("un enregistrement qui échoue rend son message, garde la saisie et le brouillon", async ({ page }) => {
    await monter(page, { rejet: "Base locale indisponible." });
    await remplir(page);
    await page.evaluate(() => (window as unknown as Fenetre).zivaroFormulaire.retour());
    await page.getByRole("alertdialog").getByRole("button", { name: "Enregistrer" }).click();
    await expect(page.getByRole("alertdialog")).toBeHidden();
    expect((await journal(page)).messages).toEqual(["Base locale indisponible."]);
    await expect(page.getByLabel("Client PME / Commerce *")).toHaveValue("Clinique Espoir");
    await expect(page.getByRole("button", { name: "Enregistrer", exact: true })).toBeEnabled();
    expect(await page.evaluate(() => localStorage.getItem("zivaro-draft-module1-op"))).toContain("Clinique Espoir");
  });

  test("modification : titre, bouton et aucun brouillon", async ({ page }) => {
    await page.goto("/harnais/formulaire.html");
    await expect(page.locator("body[data-pret=oui]")).toBeAttached();
    const fiche = {
      id: "f1",
      op_uuid: "o1",
      version_enregistrement: 2,
      cree_le: "",
      modifie_le: "",
      est_formation: false,
      nom_client: "Pharmacie",
      quantite: 3,
      prix_unitaire: 1000,
    };
    await page.evaluate((f) => {
      const api = (window as unknown as Fenetre).zivaroFormulaire;
      api.oublierBrouillons();
      api.monter({ fiche: f });
    }, fiche);
    await expect(page.getByRole("heading", { name: "Modifier — Projet client" })).toBeVisible();
    await expect(page.getByRole("button", { name: "S'entraîner sur ce formulaire" })).toHaveCount(0);
    await expect(page.getByLabel("Budget total (FCFA)")).toHaveValue("3\u00A0000 FCFA");
    await page.getByLabel("Client PME / Commerce *").fill("Pharmacie Centrale");
    expect(await page.evaluate(() => localStorage.length)).toBe(0);
  });
});

test.describe("téléphone", () => {
  test.use(TAILLES.telephone);

  test("paires, pas d'indications, calendrier au centre", async ({ page }) => {
    await monter(page, { telephone: true });
    await expect(page.locator(".formulaire-demie")).toHaveCount(2);
    await expect(page.locator(".formulaire-indication")).toHaveCount(0);
    await remplir(page);
    await expect(page.getByLabel("Budget total (FCFA)")).toHaveValue("300\u00A0000 FCFA");
    await page.screenshot({ path: "../build/captures/formulaire-telephone.png", fullPage: true });
    await page.getByRole("button", { name: "Ouvrir le calendrier pour Date démarrage" }).tap();
    const calendrier = page.getByRole("dialog", { name: "Calendrier Date démarrage" });
    await expect(calendrier).toBeInViewport();
    await page.screenshot({ path: "../build/captures/formulaire-telephone-calendrier.png" });
    await calendrier.getByRole("button", { name: "Aujourd'hui" }).tap();
    await expect(calendrier).toBeHidden();
  });

  test("date au toucher : deux touches sélectionnent la partie touchée ; le sélecteur du système remplit la date", async ({
    page,
  }) => {
    await monter(page, { telephone: true });
    const date = page.getByLabel("Date démarrage *");
    await date.fill("14/12/2026");
    const partie = () => date.evaluate((e: HTMLInputElement) => e.value.slice(e.selectionStart!, e.selectionEnd!));
    // Two touches (pointer events of a finger) with the caret in the month: the month is selected.
    // Synthetic events, so that the browser's own word selection on a double tap plays no part.
    const toucher = () =>
      date.evaluate((e: HTMLInputElement) => {
        e.focus();
        e.setSelectionRange(4, 4);
        e.dispatchEvent(new PointerEvent("pointerup", { pointerType: "touch", bubbles: true }));
      });
    await toucher();
    await expect.poll(partie).toBe("");
    await toucher();
    await expect.poll(partie).toBe("12");
    await page.getByRole("button", { name: "Ouvrir le calendrier pour Date démarrage" }).tap();
    const calendrier = page.getByRole("dialog", { name: "Calendrier Date démarrage" });
    await calendrier.getByRole("button", { name: "Système" }).tap();
    // The system's own picker is a native window; what it gives back is the input's change.
    await page.locator('[data-cle="date_debut"] .formulaire-selecteur-systeme').fill("2031-07-04");
    await expect(date).toHaveValue("04/07/2031");
    await expect(calendrier).toBeHidden();
  });
});

test.describe("tablette 820", () => {
  test.use({ viewport: { width: 820, height: 1000 }, hasTouch: true });

  test("une liste montre son choix le plus long en entier", async ({ page }) => {
    await monter(page);
    const liste = page.getByLabel("Type de projet *");
    await liste.selectOption("Site vitrine PME / Commerce");
    const { texte, place } = await liste.evaluate((e: HTMLSelectElement) => {
      const style = getComputedStyle(e);
      const contexte = document.createElement("canvas").getContext("2d")!;
      contexte.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
      const longue = Math.max(...[...e.options].map((o) => contexte.measureText(o.text).width));
      // The arrow takes about 20 px at the right of the box.
      return {
        texte: longue,
        place: e.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - 20,
      };
    });
    await page.screenshot({ path: "../build/captures/formulaire-820.png", fullPage: true });
    expect(texte).toBeLessThanOrEqual(place);
  });
});
