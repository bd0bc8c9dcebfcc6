import { expect, test, type Page } from "@playwright/test";
import { ouvrir, projet, type Fenetre } from "../outils/registre";

const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const BUREAU = { viewport: { width: 1280, height: 800 } };

const QUATRE = [
  projet("PRO-2026-0001", "Clinique Espoir", "18/11/2026", "Devis envoyé", 250000, "Orange Money"),
  projet("PRO-2026-0002", "Pharmacie de la Paix", "24/11/2026", "Recette client"),
  projet("PRO-2026-0003", "École Échéance", "04/11/2026", "Devis envoyé"),
  projet("PRO-2026-0004", "Garage Central", "10/12/2026", "Livré & Soldé"),
];

const lignes = (page: Page) => page.getByTestId("table-large").locator("tbody tr[data-ligne]");
const premiereColonne = (page: Page) => lignes(page).locator("td:nth-child(2)");

test.describe("bureau", () => {
  test.use(BUREAU);

  test("recherche sans accents, filtre de statut, tri par date, état vide", async ({ page }) => {
    await ouvrir(page, QUATRE);
    await expect(page.getByTestId("liste-compte")).toHaveText("4 éléments");
    const recherche = page.getByRole("searchbox", { name: /^Rechercher dans Projets clients/ });

    await recherche.fill("echeance");
    await expect(premiereColonne(page)).toHaveText(["PRO-2026-0003"]);
    await recherche.fill("  ORANGE ");
    await expect(premiereColonne(page)).toHaveText(["PRO-2026-0001"]);
    await recherche.fill("");

    await page.getByRole("combobox", { name: "Filtrer par statut" }).selectOption("Devis envoyé");
    await expect(page.getByTestId("liste-compte")).toHaveText("2 éléments");
    await recherche.fill("zzz");
    await expect(page.getByText("Aucun résultat ne correspond à votre recherche ou à vos filtres.")).toBeVisible();
    await page.getByRole("button", { name: "Effacer les filtres" }).click();
    await expect(page.getByTestId("liste-compte")).toHaveText("4 éléments");

    // The register sorts by "Date démarrage" descending by default; a click makes it ascending.
    const entete = page.getByRole("columnheader", { name: /Date démarrage/ });
    await expect(entete).toHaveText("Date démarrage [Z-A]");
    await entete.getByRole("button").click();
    await expect(entete).toHaveText("Date démarrage [A-Z]");
    await expect(lignes(page).locator("td:nth-child(3)")).toHaveText([
      "04/11/2026",
      "18/11/2026",
      "24/11/2026",
      "10/12/2026",
    ]);
  });

  test("une fiche stockée dont des champs tiennent un objet ne vide pas la liste : ses champs s'affichent vides", async ({
    page,
  }) => {
    const piege = { toString: "x", valueOf: "y" };
    const forgee = {
      ...projet("PRO-2026-0005", "", "01/12/2026", ""),
      nom_client: piege,
      statut: piege,
      montant_total: piege,
    };
    await ouvrir(page, [...QUATRE, forgee]);
    await expect(page.getByTestId("liste-compte")).toHaveText("5 éléments");
    await expect(premiereColonne(page)).toContainText(["PRO-2026-0005"]);
    const ligne = lignes(page).filter({ hasText: "PRO-2026-0005" });
    await expect(ligne).toBeVisible();
    await expect(ligne).not.toContainText("[object Object]");

    await page.getByRole("searchbox", { name: /^Rechercher dans Projets clients/ }).fill("garage");
    await expect(premiereColonne(page)).toHaveText(["PRO-2026-0004"]);
  });

  test("tout sélectionner, filtrer, supprimer la sélection entière après confirmation", async ({ page }) => {
    await ouvrir(page, QUATRE);
    const tout = page.getByRole("checkbox", { name: "Tout sélectionner" });
    await page.getByRole("combobox", { name: "Filtrer par statut" }).selectOption("Devis envoyé");
    await tout.check();
    await expect(page.getByRole("button", { name: "Supprimer (2)" })).toBeVisible();

    // The selected rows are now hidden: the header box is no longer ticked.
    await page.getByRole("combobox", { name: "Filtrer par statut" }).selectOption("Recette client");
    await expect(tout).not.toBeChecked();
    await page.getByRole("checkbox", { name: "Sélectionner PRO-2026-0002" }).check();
    await expect(tout).toBeChecked();

    await page.getByRole("button", { name: "Supprimer (3)" }).click();
    const dialogue = page.getByRole("alertdialog", { name: "Confirmer la suppression" });
    await expect(dialogue).toContainText("Voulez-vous supprimer définitivement 3 élément(s) sélectionné(s) ?");
    await expect(dialogue.getByRole("button", { name: "Annuler" })).toBeFocused();
    await page.keyboard.press("Escape");
    await expect(dialogue).toHaveCount(0);

    await page.getByRole("button", { name: "Supprimer (3)" }).click();
    await dialogue.getByRole("button", { name: "Confirmer la suppression" }).dblclick();
    await expect(
      page.getByRole("status").filter({ hasText: "3 élément(s) supprimé(s) définitivement." }),
    ).toBeVisible();
    await page.getByRole("combobox", { name: "Filtrer par statut" }).selectOption("TOUS");
    await expect(premiereColonne(page)).toHaveText(["PRO-2026-0004"]);
    const journal = await page.evaluate(() => (window as unknown as Fenetre).zivaroListe.lireTable("journal"));
    expect(journal.filter((e) => (e as { action: string }).action === "SUPPRESSION_GROUPEE")).toHaveLength(1);
    await page.getByRole("button", { name: "Fermer le message" }).click();
    await expect(page.getByRole("status")).toHaveCount(0);
  });

  test("exemples : badge EXEMPLE, indicateurs sur les exemples seuls, alignement d'une cellule", async ({ page }) => {
    await ouvrir(page, [], "proprietaire", true);
    await expect(page.getByTestId("liste-compte")).toHaveText("3 éléments (exemples)");
    await expect(lignes(page).first().locator("td:nth-child(2) .zivaro-badge-exemple")).toHaveText("EXEMPLE");
    await expect(page.getByTestId("liste-indicateurs")).toContainText("Total projets & devis3");
    await page.screenshot({ path: "test-results/liste-bureau.png", fullPage: true });

    await page.getByRole("button", { name: "Alignement", exact: true }).click();
    const barre = page.getByRole("toolbar", { name: "Alignement et espacement des cellules du tableau" });
    await expect(barre.getByTestId("align-cible-label")).toHaveText("Ligne 1 · N° devis / projet");
    await barre.getByTestId("align-h-right").click();
    await expect(lignes(page).first().locator("td:nth-child(2)")).toHaveCSS("text-align", "right");
    await expect(lignes(page).nth(1).locator("td:nth-child(2)")).toHaveCSS("text-align", "center");
    await expect(page.getByRole("button", { name: "Alignement (1)" })).toBeVisible();
    await lignes(page).nth(2).locator("td:nth-child(3)").focus();
    await page.keyboard.press("Enter");
    await expect(barre.getByTestId("align-cible-label")).toHaveText("Ligne 3 · Date démarrage");
    await page.screenshot({ path: "test-results/liste-alignement.png" });
    await page
      .getByRole("columnheader", { name: /Budget total/ })
      .getByRole("button")
      .click();
    await expect(barre.getByTestId("align-cible-label")).toHaveText("En-tête · Budget total");
    await expect(barre.getByTestId("align-portee-colonne")).toHaveAttribute("aria-pressed", "true");
    await barre.getByTestId("align-reset").click();
    await expect(lignes(page).first().locator("td:nth-child(2)")).toHaveCSS("text-align", "center");
  });

  test("le contexte de liste est gardé par module ; une suppression ou un chargement en échec montre son message", async ({
    page,
  }) => {
    await ouvrir(page, QUATRE);
    await page.getByRole("searchbox").fill("pharmacie");
    await page.evaluate(() => (window as unknown as Fenetre).zivaroListe.ouvrirModule("module2"));
    await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module2");
    await expect(page.getByRole("searchbox")).toHaveValue("");
    await page.evaluate(() => (window as unknown as Fenetre).zivaroListe.ouvrirModule("module1"));
    await expect(page.getByRole("searchbox")).toHaveValue("pharmacie");
    await expect(premiereColonne(page)).toHaveText(["PRO-2026-0002"]);

    await page.getByRole("checkbox", { name: "Sélectionner PRO-2026-0002" }).check();
    await page.evaluate(() => (window as unknown as Fenetre).zivaroListe.bloquerBase());
    await page.getByRole("button", { name: "Supprimer (1)" }).click();
    await page.getByRole("button", { name: "Confirmer la suppression" }).click();
    await expect(page.getByRole("alert")).toContainText("Suppression impossible :");
    await expect(page.getByRole("alertdialog")).toHaveCount(0);
    await expect(premiereColonne(page)).toHaveText(["PRO-2026-0002"]);

    await page.evaluate(() => (window as unknown as Fenetre).zivaroListe.ouvrirModule("module2"));
    await expect(page.getByRole("alert")).toContainText("Chargement des données impossible :");
    await expect(page.getByText("Chargement des données locales...")).toHaveCount(0);
  });

  test("un enregistrement en échec montre son message au-dessus du formulaire, qui reste ouvert avec la saisie", async ({
    page,
  }) => {
    await ouvrir(page, QUATRE);
    await page.getByRole("button", { name: "Ajouter Projet client" }).click();
    await page.getByLabel("Client PME / Commerce *").fill("Clinique Horizon");
    await page.getByLabel("Livrable & périmètre *").fill("Site vitrine");
    await page.getByLabel("Nb jalons / packs *").pressSequentially("3");
    await page.getByLabel("Tarif unitaire (FCFA) *").pressSequentially("100000");
    await page.getByLabel("Acompte / Encaissé (FCFA) *").pressSequentially("50000");
    await page.evaluate(() => (window as unknown as Fenetre).zivaroListe.bloquerBase());
    await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
    await expect(page.getByRole("alert")).toContainText("Enregistrement impossible :");
    await expect(page.getByLabel("Client PME / Commerce *")).toHaveValue("Clinique Horizon");
  });

  test("2000 fiches : seules les lignes à l'écran sont rendues, la sélection et le défilement couvrent tout", async ({
    page,
  }) => {
    await page.goto("/harnais/liste.html");
    await expect(page.locator("body[data-pret=oui]")).toBeAttached();
    await page.evaluate(async () => {
      const api = (window as unknown as Fenetre).zivaroListe;
      await api.reinitialiser();
      await api.remplir(2000);
      api.monter();
      api.ouvrirModule("module1");
    });
    await expect(page.getByTestId("liste-compte")).toHaveText("2000 éléments");
    expect(await lignes(page).count()).toBeLessThan(100);
    await expect(page.getByTestId("table-large")).toHaveAttribute("aria-rowcount", "2001");

    await page.getByRole("checkbox", { name: "Tout sélectionner" }).check();
    await expect(page.getByRole("button", { name: "Supprimer (2000)" })).toBeVisible();

    // Sorted by number ascending, the last row is the 2000th project.
    await page
      .getByRole("columnheader", { name: /N° devis/ })
      .getByRole("button")
      .click();
    await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await expect(premiereColonne(page).last()).toHaveText("PRO-2026-01999");
    await expect(lignes(page).last()).toHaveAttribute("aria-rowindex", "2001");
    expect(await lignes(page).count()).toBeLessThan(100);
  });

  test("un opérateur ne voit aucune suppression, un lecteur aucune création", async ({ page }) => {
    await ouvrir(page, QUATRE, "operateur");
    await expect(page.getByRole("button", { name: "Ajouter Projet client" })).toBeVisible();
    await page.getByRole("checkbox", { name: "Tout sélectionner" }).check();
    await expect(page.getByRole("button", { name: /^Supprimer/ })).toHaveCount(0);

    await ouvrir(page, QUATRE, "lecteur");
    await expect(page.getByTestId("liste-compte")).toHaveText("4 éléments · Lecture seule");
    await expect(page.getByRole("button", { name: "Ajouter Projet client" })).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Modifier" })).toHaveCount(0);
  });
});

test.describe("téléphone", () => {
  test.use(TELEPHONE);

  test("colonnes courtes, ligne de total, feuille d'actions et suppression", async ({ page }) => {
    await ouvrir(page, QUATRE);
    const table = page.getByTestId("table-telephone");
    await expect(table.locator("thead th")).toHaveText(["Réf.", "Date ▼", "Budget total", "Actions"]);
    await expect(page.getByTestId("ligne-total")).toHaveText(/Total \(4\)550\u00A0000 FCFA/);
    await page.screenshot({ path: "test-results/liste-telephone.png", fullPage: true });

    await page.getByRole("button", { name: "Actions PRO-2026-0001" }).click();
    const feuille = page.getByRole("dialog", { name: "Actions — PRO-2026-0001" });
    await expect(feuille).toBeVisible();
    await feuille.getByRole("button", { name: "Supprimer" }).click();
    const dialogue = page.getByRole("alertdialog", { name: "Confirmer la suppression" });
    await expect(dialogue).toContainText("Voulez-vous supprimer définitivement PRO-2026-0001 ?");
    await dialogue.getByRole("button", { name: "Confirmer la suppression" }).click();
    await expect(page.getByText("1 élément(s) supprimé(s) définitivement.")).toBeVisible();
    await expect(page.getByTestId("ligne-total")).toHaveText(/Total \(3\)300\u00A0000 FCFA/);

    // Back closes the workspace's own layers first: the action sheet, then the confirmation.
    const retour = () => page.evaluate(() => window.dispatchEvent(new Event("zivaro-back")));
    await page.getByRole("button", { name: "Actions PRO-2026-0002" }).click();
    await page
      .getByRole("dialog", { name: "Actions — PRO-2026-0002" })
      .getByRole("button", { name: "Supprimer" })
      .click();
    await expect(dialogue).toBeVisible();
    await retour();
    await expect(dialogue).toHaveCount(0);
    await expect(page.getByTestId("ecran-module")).toBeVisible();
    await page.getByRole("button", { name: "Actions PRO-2026-0002" }).click();
    await retour();
    await expect(page.getByRole("dialog", { name: /^Actions/ })).toHaveCount(0);
    await expect(page.getByTestId("ecran-module")).toBeVisible();
    await retour();
    await expect(page.getByTestId("ecran-module")).toHaveCount(0);
  });
});

// The harness draws the list inside the shell, sidebar included.
const LARGEURS_LISTE = [
  { nom: "fenêtre 1 200", viewport: { width: 1200, height: 800 } },
  { nom: "bureau 1 280", viewport: { width: 1280, height: 800 } },
  { nom: "bureau 1 920", viewport: { width: 1920, height: 900 } },
  { nom: "tablette 820", viewport: { width: 820, height: 1000 } },
  { nom: "téléphone 390", viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true },
  { nom: "téléphone 360", viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true },
];
const LONGUES = [
  {
    ...projet(
      "PRO-2026-0101",
      "Coopérative agricole des producteurs de la Likouala",
      "18/11/2026",
      "Recette client",
      180000000,
    ),
    intitule_projet: "Application mobile légère Android avec catalogue et paiement Mobile Money",
  },
  projet("PRO-2026-0102", "Pharmacie", "24/11/2026", "Devis envoyé", 90000000),
];
for (const largeur of LARGEURS_LISTE) {
  test(`montants jamais coupés ni couverts par la colonne d'actions (${largeur.nom})`, async ({ browser }) => {
    const contexte = await browser.newContext(largeur);
    const page = await contexte.newPage();
    await ouvrir(page, LONGUES);
    const probleme = await page.evaluate(() => {
      const fautes: string[] = [];
      const table = document.querySelector<HTMLElement>("table.zivaro-table")!;
      const cadre = table.closest<HTMLElement>(".zivaro-table-cadre")!;
      const collante = table.querySelector<HTMLElement>("tbody .zivaro-col-actions, tbody .zivaro-col-menu");
      const bordCollant = collante ? collante.getBoundingClientRect().left : Infinity;
      for (const cellule of table.querySelectorAll<HTMLElement>(".zivaro-col-fixe")) {
        const texte = cellule.textContent!.trim();
        if (cellule.scrollWidth > cellule.clientWidth + 1) fautes.push(`coupé : ${texte}`);
        for (const enfant of cellule.querySelectorAll<HTMLElement>("span, button")) {
          if (enfant.getBoundingClientRect().right > bordCollant + 0.5) fautes.push(`couvert : ${texte}`);
        }
      }
      // Sideways scrolling is allowed on tablets only, where the actions scroll with the row.
      if (innerWidth >= 1024 || innerWidth < 640)
        if (cadre.scrollWidth > cadre.clientWidth + 1)
          fautes.push(`défilement horizontal : ${cadre.scrollWidth} > ${cadre.clientWidth}`);
      return fautes;
    });
    await page.screenshot({ path: `../build/captures/liste-montants-${largeur.viewport.width}.png` });
    expect(probleme).toEqual([]);
    await contexte.close();
  });
}
