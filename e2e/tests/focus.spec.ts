// Where the focus goes when a view replaces another, the skip link, and the tab order.
import { expect, test, type Page } from "@playwright/test";
import { ouvrir, projet } from "../outils/registre";
import { installerProprietaire } from "../outils/installation";

const focalise = (page: Page) =>
  page.evaluate(() => {
    const e = document.activeElement as HTMLElement | null;
    return { balise: e?.tagName ?? "", texte: (e?.textContent ?? "").trim(), dansFormulaire: !!e?.closest("form") };
  });

test.use({ viewport: { width: 1280, height: 800 } });

test("installation : l'ordre des tabulations suit l'ordre à l'écran, puis le tableau de bord prend le focus", async ({
  page,
}) => {
  await page.goto("/");
  await page.locator("#champ-identifiant").focus();
  const hauts: number[] = [];
  for (let i = 0; i < 5; i++) {
    hauts.push(await page.evaluate(() => document.activeElement!.getBoundingClientRect().top));
    await page.keyboard.press("Tab");
  }
  expect(hauts).toEqual([...hauts].sort((a, b) => a - b));

  await installerProprietaire(page);
  await expect(page.getByRole("heading", { name: /Tableau de bord/ })).toBeFocused();

  // The skip link is the first stop of the page and leads to the screen's heading.
  const premierArret = await page.evaluate(
    () =>
      [...document.querySelectorAll<HTMLElement>("a[href], button, input, select, textarea, [tabindex]")].find(
        (e) => e.tabIndex >= 0,
      )?.textContent,
  );
  expect(premierArret).toBe("Aller au contenu principal");
  await page.getByRole("link", { name: "Aller au contenu principal" }).focus();
  await expect(page.getByRole("link", { name: "Aller au contenu principal" })).toBeInViewport();
  await page.keyboard.press("Enter");
  await expect(page.getByRole("heading", { name: /Tableau de bord/ })).toBeFocused();

  // Another screen: its heading.
  await page.getByRole("button", { name: "Journal SHA-256" }).first().click();
  await expect(page.getByRole("heading", { name: /Journal SHA-256/ })).toBeFocused();
});

test("« + » donne le focus au premier champ, l'enregistrement au titre de la liste ; les champs calculés hors tabulation", async ({
  page,
}) => {
  await ouvrir(page, [projet("PRO-2026-0001", "Clinique Espoir", "18/11/2026", "Devis envoyé")]);
  await page.getByRole("button", { name: "Ajouter Projet client" }).click();
  const premier = await focalise(page);
  expect(premier).toMatchObject({ balise: "INPUT", dansFormulaire: true });
  for (const tab of await page
    .locator("input.formulaire-calcule")
    .evaluateAll((l) => l.map((e) => (e as HTMLInputElement).tabIndex)))
    expect(tab).toBe(-1);

  await page.getByRole("button", { name: "Annuler" }).click();
  await expect(page.getByRole("heading", { name: /Projets clients/ })).toBeFocused();

  await page.getByRole("button", { name: "Ajouter Projet client" }).click();
  await page.getByLabel("Client PME / Commerce *").fill("Clinique Espoir");
  await page.getByLabel("Livrable & périmètre *").fill("Site vitrine");
  await page.getByLabel("Nb jalons / packs *").pressSequentially("2");
  await page.getByLabel("Tarif unitaire (FCFA) *").pressSequentially("150 000");
  await page.getByLabel("Acompte / Encaissé (FCFA) *").pressSequentially("50000");
  await page.getByRole("button", { name: "Enregistrer", exact: true }).click();
  await expect(page.getByText("Enregistrement créé avec succès.")).toBeVisible();
  await expect(page.getByRole("heading", { name: /Projets clients/ })).toBeFocused();
});
