// The module workspace inside the built application: set-up, home screen, the projects
// register's list and record form, the shell's back and menus, and the roles' limits.
import { expect, test, type Page } from "@playwright/test";
import { ajouterCompte, compte } from "../outils/comptes";
import { installerProprietaire } from "../outils/installation";

const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const BUREAU = { viewport: { width: 1280, height: 800 }, hasTouch: false, isMobile: false };
const CAPTURES = new URL("../../build/captures/", import.meta.url).pathname;
const NBSP = "\u00A0";

async function installer(page: Page): Promise<void> {
  await page.goto("/");
  await installerProprietaire(page);
  await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
}

/** The stored tombstones and journal lines, read from Chromium's own store. */
function tracesSuppression(page: Page): Promise<{ tombstones: unknown; journal: number }> {
  return page.evaluate(
    () =>
      new Promise((resolu, rejete) => {
        const ouverture = indexedDB.open("zivaro_com_zivaro_orbelle");
        ouverture.onerror = () => rejete(ouverture.error);
        ouverture.onsuccess = () => {
          const tx = ouverture.result.transaction(["meta", "journal"]);
          const tombstones = tx.objectStore("meta").get("tombstones_sync");
          const journal = tx.objectStore("journal").count();
          tx.oncomplete = () => {
            ouverture.result.close();
            resolu({ tombstones: tombstones.result?.valeur ?? [], journal: journal.result });
          };
          tx.onerror = () => rejete(tx.error);
        };
      }),
  );
}

/** The quick access card of the projects register on the home screen. */
const carteProjets = (page: Page) => page.locator(".zivaro-acces-module").filter({ hasText: /Projets/ });

async function ouvrirProjets(page: Page): Promise<void> {
  await carteProjets(page).click();
  await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module1");
}

const ajouter = (page: Page) => page.getByRole("button", { name: "Ajouter Projet client" });
const client = (page: Page) => page.getByLabel("Client PME / Commerce *");
const enregistrer = (page: Page) => page.getByRole("button", { name: "Enregistrer", exact: true });
const protection = (page: Page) => page.getByRole("alertdialog", { name: "Modifications non enregistrées" });
const retourFenetre = (page: Page) => page.evaluate(() => window.dispatchEvent(new Event("zivaro-back")));
const lignes = (page: Page) => page.getByTestId("table-large").locator("tbody tr[data-ligne]");

async function remplir(page: Page, nom: string): Promise<void> {
  await client(page).fill(nom);
  await page.getByLabel("Livrable & périmètre *").fill("Site vitrine");
  await page.getByLabel("Nb jalons / packs *").pressSequentially("3");
  await page.getByLabel("Tarif unitaire (FCFA) *").pressSequentially("100000");
  await page.getByLabel("Acompte / Encaissé (FCFA) *").pressSequentially("50000");
}

async function seConnecter(page: Page, identifiant: string, pin: string): Promise<void> {
  await page.locator("#bouton-verrouiller").click();
  await page.locator("select#login-identifiant").selectOption(identifiant);
  await page.locator("#login-pin").fill(pin);
  await page.locator("#bouton-deverrouiller").click();
  await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
}

test.describe("bureau", () => {
  test.use(BUREAU);

  test("créer, voir dans la liste et à l'accueil, modifier, supprimer après confirmation", async ({ page }) => {
    await installer(page);
    await expect(carteProjets(page).locator(".zivaro-badge-gris")).toHaveText("0");
    await ouvrirProjets(page);
    await expect(page.getByText("Aucun élément enregistré dans")).toBeVisible();
    await page.screenshot({ path: `${CAPTURES}espace-liste-vide-bureau.png` });
    await ajouter(page).click();
    await expect(page.getByRole("heading", { name: "Enregistrer — Projet client" })).toBeVisible();
    await remplir(page, "Clinique Espoir");
    await expect(page.getByLabel("Budget total (FCFA)")).toHaveValue(`300${NBSP}000 FCFA`);
    await page.screenshot({ path: `${CAPTURES}espace-formulaire-bureau.png`, fullPage: true });
    await enregistrer(page).click();
    await expect(page.getByRole("status").filter({ hasText: "Enregistrement créé avec succès." })).toBeVisible();
    await expect(lignes(page)).toHaveCount(1);
    await expect(lignes(page).first()).toContainText("Clinique Espoir");
    await expect(lignes(page).first()).toContainText(`300${NBSP}000 FCFA`);
    await page.screenshot({ path: `${CAPTURES}espace-liste-bureau.png`, fullPage: true });

    await lignes(page).first().getByRole("button", { name: "Modifier" }).click();
    await expect(page.getByRole("heading", { name: "Modifier — Projet client" })).toBeVisible();
    await expect(client(page)).toHaveValue("Clinique Espoir");
    await client(page).fill("Clinique Espoir Plateau");
    await page.getByRole("button", { name: "Mettre à jour" }).click();
    await expect(page.getByRole("status").filter({ hasText: "Modifications enregistrées." })).toBeVisible();
    await expect(lignes(page)).toHaveCount(1);
    await expect(lignes(page).first()).toContainText("Clinique Espoir Plateau");

    // The home screen counts the record.
    await page
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Accueil" })
      .click();
    await expect(carteProjets(page).locator(".zivaro-badge-gris")).toHaveText("1");
    await ouvrirProjets(page);

    await lignes(page).first().getByRole("checkbox").check();
    await page.getByRole("button", { name: "Supprimer (1)" }).click();
    const dialogue = page.getByRole("alertdialog", { name: "Confirmer la suppression" });
    await dialogue.getByRole("button", { name: "Annuler" }).click();
    await expect(lignes(page)).toHaveCount(1);
    await page.getByRole("button", { name: "Supprimer (1)" }).click();
    await dialogue.getByRole("button", { name: "Confirmer la suppression" }).click();
    await expect(page.getByText("1 élément(s) supprimé(s) définitivement.")).toBeVisible();
    await expect(page.getByText("Aucun élément enregistré dans")).toBeVisible();
    await page
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Accueil" })
      .click();
    await expect(carteProjets(page).locator(".zivaro-badge-gris")).toHaveText("0");
  });

  test("un formulaire modifié est protégé au retour et aux menus ; abandon puis réouverture rend le brouillon", async ({
    page,
  }) => {
    await installer(page);
    await ouvrirProjets(page);
    const dialogue = protection(page);
    // An untouched form leaves without a question.
    await ajouter(page).click();
    await page.getByRole("button", { name: "Retour à la liste" }).click();
    await expect(dialogue).toHaveCount(0);
    await ajouter(page).click();
    await client(page).fill("Pharmacie de la Paix");

    // The workspace's own back button.
    await page.getByRole("button", { name: "Retour à la liste" }).click();
    await expect(dialogue).toBeVisible();
    await dialogue.getByRole("button", { name: "Continuer la saisie" }).click();
    await expect(dialogue).toHaveCount(0);
    await expect(client(page)).toHaveValue("Pharmacie de la Paix");

    // The window's back event.
    await retourFenetre(page);
    await expect(dialogue).toBeVisible();
    await dialogue.getByRole("button", { name: "Continuer la saisie" }).click();
    await expect(client(page)).toHaveValue("Pharmacie de la Paix");

    // A menu entry: the shell asks before leaving.
    const laterale = page.getByRole("navigation", { name: "Navigation latérale" });
    await laterale.getByRole("button", { name: "Accueil" }).click();
    await expect(dialogue).toBeVisible();
    await dialogue.getByRole("button", { name: "Continuer la saisie" }).click();
    await expect(dialogue).toHaveCount(0);
    await expect(client(page)).toHaveValue("Pharmacie de la Paix");

    // Abandoned from the workspace's dialog, the draft comes back with the next new record.
    await page.getByRole("button", { name: "Retour à la liste" }).click();
    await dialogue.getByRole("button", { name: "Abandonner" }).click();
    await expect(ajouter(page)).toBeVisible();
    await ajouter(page).click();
    await expect(client(page)).toHaveValue("Pharmacie de la Paix");

    // Left through the shell's dialog, it survives the trip to the home screen too.
    await client(page).fill("Pharmacie du Marché");
    await laterale.getByRole("button", { name: "Accueil" }).click();
    await dialogue.getByRole("button", { name: "Quitter sans enregistrer" }).click();
    await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
    await ouvrirProjets(page);
    await ajouter(page).click();
    await expect(client(page)).toHaveValue("Pharmacie du Marché");
  });

  test("s'entraîner sur ce formulaire : fiches d'entraînement à part, jamais comptées, puis retour au mode opérationnel", async ({
    page,
  }) => {
    await installer(page);
    await ouvrirProjets(page);
    await ajouter(page).click();
    await remplir(page, "Boutique réelle");
    await enregistrer(page).click();
    await expect(lignes(page)).toHaveCount(1);

    await ajouter(page).click();
    await page.getByRole("button", { name: "S'entraîner sur ce formulaire" }).click();
    await expect(page.getByText("Mode formation — Données fictives isolées")).toBeVisible();
    // The module reopens on its training records: none yet, and the real one is not shown.
    await expect(page.getByText("Boutique réelle")).toHaveCount(0);
    await ajouter(page).click();
    await expect(page.getByRole("button", { name: "S'entraîner sur ce formulaire" })).toHaveCount(0);
    await remplir(page, "Client fictif");
    await enregistrer(page).click();
    await expect(lignes(page)).toHaveCount(1);
    await expect(lignes(page).first()).toContainText("Client fictif");

    // A practice deletion leaves neither tombstone nor journal line.
    const traces = await tracesSuppression(page);
    await lignes(page).first().getByRole("checkbox").check();
    await page.getByRole("button", { name: "Supprimer (1)" }).click();
    await page
      .getByRole("alertdialog", { name: "Confirmer la suppression" })
      .getByRole("button", { name: "Confirmer la suppression" })
      .click();
    await expect(page.getByText("1 élément(s) supprimé(s) définitivement.")).toBeVisible();
    await expect(lignes(page)).toHaveCount(0);
    expect(await tracesSuppression(page)).toEqual(traces);

    await page.getByRole("button", { name: "Revenir au mode opérationnel" }).click();
    await expect(page.getByText("Mode formation — Données fictives isolées")).toHaveCount(0);
    await expect(lignes(page)).toHaveCount(1);
    await expect(lignes(page).first()).toContainText("Boutique réelle");
    await page
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Accueil" })
      .click();
    await expect(page.getByText("Total enregistrements").locator("..")).toHaveText(/^Total enregistrements\s*1$/);
  });

  test("un opérateur ne voit aucune suppression, un lecteur aucune création ni import", async ({ page }) => {
    await installer(page);
    await ouvrirProjets(page);
    await ajouter(page).click();
    await remplir(page, "Boutique Awa");
    await enregistrer(page).click();
    await expect(lignes(page)).toHaveCount(1);
    await ajouterCompte(page, compte("moussa", "135790", "operateur"));
    await ajouterCompte(page, compte("fatou", "246810", "lecteur"));

    await seConnecter(page, "moussa", "135790");
    await ouvrirProjets(page);
    await expect(ajouter(page)).toBeVisible();
    await expect(page.getByRole("button", { name: "Importer CSV" })).toBeVisible();
    await lignes(page).first().getByRole("checkbox").check();
    await expect(page.getByRole("button", { name: /^Supprimer/ })).toHaveCount(0);

    await seConnecter(page, "fatou", "246810");
    await ouvrirProjets(page);
    await expect(page.getByTestId("liste-compte")).toHaveText("1 élément · Lecture seule");
    await expect(ajouter(page)).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Modifier" })).toHaveCount(0);
    await expect(page.getByRole("button", { name: /^Supprimer/ })).toHaveCount(0);
    // A reader exports but does not import.
    await expect(page.getByRole("button", { name: "Importer CSV" })).toHaveCount(0);
    await expect(page.getByTestId("import-csv")).toHaveCount(0);
    await expect(page.getByRole("button", { name: "CSV", exact: true })).toBeEnabled();
  });
});

test.describe("téléphone", () => {
  test.use(TELEPHONE);

  test("créer au téléphone, la table courte et sa ligne de total, retour protégé", async ({ page }) => {
    await installer(page);
    await ouvrirProjets(page);
    await ajouter(page).click();
    await remplir(page, "Clinique Espoir");
    await expect(page.getByLabel("Budget total (FCFA)")).toHaveValue(`300${NBSP}000 FCFA`);
    await page.evaluate(() => window.scrollTo(0, 0));
    await page.screenshot({ path: `${CAPTURES}espace-formulaire-telephone.png` });

    // The sub-view's own back asks first.
    await page.getByRole("button", { name: "Retour", exact: true }).first().click();
    await expect(protection(page)).toBeVisible();
    await protection(page).getByRole("button", { name: "Continuer la saisie" }).click();
    await expect(client(page)).toHaveValue("Clinique Espoir");
    await enregistrer(page).click();
    await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();

    // The saved record's values are not offered again as a draft.
    await ajouter(page).click();
    await expect(client(page)).toHaveValue("");
    await remplir(page, "Pharmacie de la Paix");
    await enregistrer(page).click();
    const table = page.getByTestId("table-telephone");
    await expect(table.locator("tbody tr:not([data-testid=ligne-total])")).toHaveCount(2);
    await expect(page.getByTestId("ligne-total")).toHaveText(new RegExp(`Total \\(2\\)600${NBSP}000 FCFA`));
    await expect(table.locator("thead th")).toHaveText(["Réf.", "Date ▼", "Budget total", "Actions"]);

    // At the end of the page the totals row sits above the bottom bar, not under it.
    await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
    const total = await page.getByTestId("ligne-total").boundingBox();
    const barre = await page.getByTestId("barre-inferieure").boundingBox();
    expect(total!.y + total!.height).toBeLessThanOrEqual(barre!.y);
    await page.screenshot({ path: `${CAPTURES}espace-liste-telephone.png` });

    // From a dirty form the drawer's menu asks before leaving; "Continuer la saisie" keeps the values.
    await ajouter(page).click();
    await client(page).fill("Quincaillerie Touba");
    await retourFenetre(page);
    await protection(page).getByRole("button", { name: "Continuer la saisie" }).click();
    await page.getByRole("button", { name: "Menu principal" }).click();
    await page
      .getByTestId("tiroir-modules")
      .getByRole("button", { name: /^Catalogue/ })
      .click();
    await expect(protection(page)).toBeVisible();
    await protection(page).getByRole("button", { name: "Continuer la saisie" }).click();
    await expect(client(page)).toHaveValue("Quincaillerie Touba");
    await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module1");
  });
});
