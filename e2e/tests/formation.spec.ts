// The training screen in the built application: evaluations, certificates, the diploma, practice.
import { execFileSync } from "node:child_process";
import { expect, test, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

const BUREAU = { viewport: { width: 1280, height: 800 } };
const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const MODULES = ["module1", "module2", "module3", "module4", "module5"];
/** The right option of each question, in order. */
const BONNES = [0, 1, 1, 0, 1];

async function proprietaire(page: Page): Promise<void> {
  await page.goto("/");
  await installerProprietaire(page);
  await expect(page.locator(".zivaro-acces-module").first()).toBeVisible();
}

async function repondre(page: Page, choix: readonly number[]): Promise<void> {
  const quiz = page.getByTestId("quiz-formation");
  for (const [n, index] of choix.entries()) await quiz.locator("fieldset").nth(n).getByRole("radio").nth(index).check();
}

async function evaluer(page: Page, moduleId: string, choix: readonly number[]): Promise<void> {
  await page.getByTestId(`evaluer-${moduleId}`).click();
  await repondre(page, choix);
  await page.getByTestId("soumettre-quiz-formation").click();
  await expect(page.getByTestId("quiz-formation")).toHaveCount(0);
}

const carte = (page: Page, moduleId: string) =>
  page
    .getByTestId("ecran-formation")
    .locator("section")
    .filter({ has: page.getByTestId(`evaluer-${moduleId}`) });

test.describe("bureau", () => {
  test.use(BUREAU);

  test("réussir une évaluation, télécharger son certificat, puis le diplôme une fois les cinq modules réussis", async ({
    page,
  }) => {
    await proprietaire(page);
    await page
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Formation" })
      .click();
    const ecran = page.getByTestId("ecran-formation");
    await expect(ecran).toContainText("Progression : 0 module(s) réussi(s) sur 5 (seuil de réussite : 14/20).");
    await expect(carte(page, "module1")).toContainText("À commencer");

    // Four answers are refused; the form stays open with what was chosen.
    await page.getByTestId("evaluer-module1").click();
    await repondre(page, BONNES.slice(0, 4));
    await page.getByTestId("soumettre-quiz-formation").click();
    await expect(page.getByRole("status").filter({ hasText: "Répondez à l'ensemble des 5 questions" })).toBeVisible();
    await expect(page.getByTestId("quiz-formation").getByRole("radio", { checked: true })).toHaveCount(4);
    await repondre(page, [...BONNES.slice(0, 4), 0]);
    await page.getByTestId("soumettre-quiz-formation").click();
    await expect(
      page.getByRole("status").filter({ hasText: "16/20 (4/5 bonnes réponses). Certificat officiel débloqué !" }),
    ).toBeVisible();
    await expect(carte(page, "module1")).toContainText("Réussi");
    await expect(carte(page, "module1")).toContainText("Note : 16/20");

    await page.getByTestId("certificat-module1").click();
    const dialogue = page.getByRole("dialog", { name: "Titre officiel ZIVARO" });
    await expect(dialogue).toContainText("Certificat de réussite ZIVARO");
    await expect(dialogue).toContainText("avec la note vérifiée de 16/20.");
    await expect(dialogue.getByRole("img", { name: "Cachet officiel ZIVARO" })).toBeVisible();
    const reference = (await dialogue.locator(".formation-titre-references span").first().innerText()).replace(
      /^Réf\. :\s*/,
      "",
    );
    expect(reference).toMatch(/^CERT-ORB-MODULE1-\d{4}$/);
    const [telechargement] = await Promise.all([
      page.waitForEvent("download"),
      dialogue.getByTestId("telecharger-titre-pdf").click(),
    ]);
    expect(telechargement.suggestedFilename()).toBe(`Certificat-ZIVARO-${reference}.pdf`);
    const texte = execFileSync("pdftotext", [await telechargement.path(), "-"], { encoding: "utf8" });
    expect(texte).toContain("CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE");
    expect(texte).toContain(reference);
    // No placeholder assistance number on the printed title either.
    expect(texte).not.toMatch(/Assistance|\+\d{3} ?\d/);
    await expect(dialogue).toBeVisible();
    await page.keyboard.press("Escape");
    await expect(dialogue).toHaveCount(0);
    await expect(page.getByTestId("certificat-module1")).toBeFocused();

    // A lower mark keeps the best one; the diploma waits for every module.
    await evaluer(page, "module1", [1, 0, 1, 0, 0]);
    await expect(page.getByRole("status").filter({ hasText: "Note obtenue : 8/20 (2/5)." })).toBeVisible();
    await expect(carte(page, "module1")).toContainText("Note : 16/20");
    await expect(page.getByText("Diplôme officiel ZIVARO de fin de formation acquis")).toHaveCount(0);
    for (const moduleId of MODULES.slice(1)) await evaluer(page, moduleId, BONNES);
    await expect(ecran).toContainText("Progression : 5 module(s) réussi(s) sur 5");

    const references: string[] = [];
    for (let fois = 0; fois < 2; fois++) {
      await page.getByRole("button", { name: "Ouvrir le diplôme officiel ZIVARO" }).click();
      await expect(dialogue).toContainText("Diplôme officiel ZIVARO");
      references.push(await dialogue.locator(".formation-titre-references span").first().innerText());
      await dialogue.getByRole("button", { name: "Fermer" }).click();
    }
    expect(references[0]).toMatch(/DIPL-ORB-\d{4}$/);
    expect(references[1]).not.toBe(references[0]);
  });
});

test.describe("téléphone", () => {
  test.use(TELEPHONE);

  test("une évaluation échouée reste à reprendre ; l'entraînement ouvre le module en mode formation", async ({
    page,
  }) => {
    await proprietaire(page);
    await page.getByRole("button", { name: "Plus" }).click();
    await page.getByTestId("tiroir-plus").getByRole("button", { name: "Aide" }).click();
    await page.getByRole("button", { name: "Ouvrir la Formation" }).click();
    await evaluer(page, "module3", [0, 1, 1, 1, 0]);
    await expect(
      page.getByRole("status").filter({ hasText: "Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20" }),
    ).toBeVisible();
    await expect(carte(page, "module3")).toContainText("À reprendre");
    await expect(page.getByTestId("certificat-module3")).toHaveCount(0);
    const largeur = await page.evaluate(() => document.documentElement.scrollWidth);
    expect(largeur).toBeLessThanOrEqual(390);

    await carte(page, "module2").getByRole("button", { name: "S'entraîner en mode formation" }).click();
    await expect(page.getByTestId("ecran-module")).toHaveAttribute("data-module", "module2");
    await expect(page.getByText("Mode formation — Données fictives isolées")).toBeVisible();
  });
});

test.describe("téléphone 360", () => {
  test.use({ viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });

  test("le certificat s'ouvre sur son titre et son bouton Fermer", async ({ page }) => {
    await proprietaire(page);
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await page.getByRole("button", { name: "Modules (menu principal)" }).click();
    await page.getByRole("dialog", { name: "Menu principal" }).getByRole("button", { name: "Formation" }).click();
    await evaluer(page, "module1", BONNES);
    await page.getByTestId("certificat-module1").click();
    const dialogue = page.getByRole("dialog", { name: "Titre officiel ZIVARO" });
    await expect(dialogue.getByRole("button", { name: "Fermer" })).toBeFocused();
    await expect(dialogue.getByRole("button", { name: "Fermer" })).toBeInViewport();
    await expect(dialogue.getByRole("heading").first()).toBeInViewport();
    await page.screenshot({ path: "../build/captures/certificat-360.png" });
  });
});

/** The widths the screen is used at; the narrow ones are touch phones reached through the "Plus" drawer. */
const ECRANS = [
  { largeur: 360, tactile: true },
  { largeur: 390, tactile: true },
  { largeur: 820, tactile: true },
  { largeur: 1280, tactile: false },
  { largeur: 1920, tactile: false },
];

for (const { largeur, tactile } of ECRANS) {
  test(`à ${largeur} px, le quiz fermé au clavier laisse le focus sur la note, ou sur son bouton s'il est annulé`, async ({
    browser,
  }) => {
    const telephone = largeur < 640;
    const contexte = await browser.newContext({
      viewport: { width: largeur, height: telephone ? 780 : 900 },
      hasTouch: tactile,
      isMobile: telephone,
    });
    const page = await contexte.newPage();
    await proprietaire(page);
    await page.getByRole("button", { name: "Guide interactif" }).click();
    await page.getByRole("button", { name: "Ouvrir la Formation" }).click();
    await expect(page.getByTestId("ecran-formation")).toBeVisible();

    // Submitted with Enter from the last answer: the mark just told takes the focus.
    // The form opens with focus on its heading: the keys come after that.
    const titreQuiz = page.getByTestId("quiz-formation").getByRole("heading");
    await page.getByTestId("evaluer-module1").click();
    await expect(titreQuiz).toBeFocused();
    await repondre(page, BONNES);
    const derniere = page
      .getByTestId("quiz-formation")
      .locator("fieldset")
      .last()
      .getByRole("radio", { checked: true });
    await derniere.press("Enter");
    await expect(page.getByTestId("quiz-formation")).toHaveCount(0);
    const note = page.locator(".formation-message");
    await expect(note).toContainText("20/20");
    await expect(note).toBeFocused();
    await expect(note).toBeInViewport();

    // The certificate shows no assistance number while the maker has none: nothing that looks real and is not.
    await page.getByTestId("certificat-module1").click();
    const titreOfficiel = page.getByRole("dialog", { name: "Titre officiel ZIVARO" });
    await expect(titreOfficiel).toContainText("Certificat de réussite ZIVARO");
    await expect(titreOfficiel).not.toContainText(/Assistance|\+\d{3} ?\d/);
    await titreOfficiel.getByRole("button", { name: "Fermer" }).click();

    // Cancelled from the keyboard: back on the module's own button.
    await page.getByTestId("evaluer-module2").click();
    await expect(titreQuiz).toBeFocused();
    await page.getByTestId("quiz-formation").getByRole("button", { name: "Annuler" }).press("Enter");
    await expect(page.getByTestId("quiz-formation")).toHaveCount(0);
    await expect(page.getByTestId("evaluer-module2")).toBeFocused();
    await contexte.close();
  });
}
