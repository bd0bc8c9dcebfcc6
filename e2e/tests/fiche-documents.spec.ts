// Documents from the projects register: the record sheet, its PDF and preview, the list's
// preview, selection export and blank form, in real Chromium with the browser's own routes.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { expect, test, type Download, type Page } from "@playwright/test";
import { ouvrir, PROJETS, projet, type Fenetre } from "../outils/registre";

const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const BUREAU = { viewport: { width: 1280, height: 800 } };

const TROIS = [
  { ...projet("PRO-2026-0001", "Clinique Espoir", "18/11/2026", "Devis envoyé", 250000), observations: "" },
  projet("PRO-2026-0002", "Pharmacie de la Paix", "24/11/2026", "Recette client"),
  projet("PRO-2026-0003", "École Échéance", "04/11/2026", "Devis envoyé"),
];

/** The text of a downloaded PDF, page by page, read by poppler. */
async function textePdf(telechargement: Download): Promise<string> {
  const chemin = await telechargement.path();
  expect(readFileSync(chemin).subarray(0, 5).toString()).toBe("%PDF-");
  return execFileSync("pdftotext", ["-layout", chemin, "-"]).toString();
}

const ligne = (page: Page, numero: string) =>
  page.getByTestId("table-large").locator("tbody tr[data-ligne]").filter({ hasText: numero });

test.describe("bureau", () => {
  test.use(BUREAU);

  test("la fiche d'un projet : titre, version, valeurs ; export PDF téléchargé ; suppression qui ramène à la liste", async ({
    page,
  }) => {
    await ouvrir(page, TROIS);
    await ligne(page, "PRO-2026-0001").getByRole("button", { name: "Ouvrir" }).click();
    const fiche = page.getByTestId("fiche-detail");
    await expect(fiche.getByRole("heading")).toHaveText("Fiche Projet client — PRO-2026-0001");
    await expect(fiche).toContainText("Version 1");
    await expect(fiche.locator("dt", { hasText: "Budget total (FCFA)" }).locator("+ dd")).toHaveText(
      "250\u00A0000 FCFA",
    );
    await expect(fiche.locator(".zivaro-fiche-item", { hasText: "Stack" }).locator("dd")).toHaveText("—");
    await page.screenshot({ path: "../build/captures/fiche-bureau.png", fullPage: true });

    const attente = page.waitForEvent("download");
    await fiche.getByRole("button", { name: "Exporter PDF" }).click();
    const telechargement = await attente;
    expect(telechargement.suggestedFilename()).toMatch(/^module1-portrait-\d{13}\.pdf$/);
    await expect(page.getByRole("status").filter({ hasText: "téléchargé" })).toContainText(
      `Fichier « ${telechargement.suggestedFilename()} » téléchargé. (Portrait (A4 vertical))`,
    );
    const texte = await textePdf(telechargement);
    expect(texte).toContain("PROJET CLIENT");
    expect(texte).toContain("Clinique Espoir");

    await fiche.getByRole("button", { name: "Supprimer" }).click();
    const dialogue = page.getByRole("alertdialog", { name: "Confirmer la suppression" });
    await expect(dialogue).toContainText("cette fiche (Projet client)");
    await dialogue.getByRole("button", { name: "Confirmer la suppression" }).click();
    await expect(fiche).toHaveCount(0);
    await expect(page.getByText("1 élément(s) supprimé(s) définitivement.")).toBeVisible();
    await expect(page.getByTestId("liste-compte")).toHaveText("2 éléments");
  });

  test("aperçu de la liste, orientation gardée, export de la sélection et fiche vierge", async ({ page }) => {
    await ouvrir(page, TROIS);
    await page.getByTestId("orientation-liste-portrait").click();
    await page.getByRole("button", { name: "Aperçu" }).click();
    const apercu = page.getByTestId("visualiseur-a4-interne");
    await expect(apercu).toBeVisible();
    await expect(apercu).toContainText(/^.*ÉTAT — PROJETS CLIENTS/i);
    await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 1");
    await page.getByTestId("orientation-apercu-landscape").click();
    await expect(page.getByTestId("orientation-liste-landscape")).toHaveAttribute("aria-checked", "true");
    await page.keyboard.press("Escape");
    await expect(apercu).toHaveCount(0);
    await expect(page.getByRole("button", { name: "Aperçu" })).toBeFocused();

    await ligne(page, "PRO-2026-0002").getByRole("checkbox").check();
    await ligne(page, "PRO-2026-0003").getByRole("checkbox").check();
    let attente = page.waitForEvent("download");
    await page.getByRole("button", { name: "Exporter PDF sélection" }).click();
    let telechargement = await attente;
    expect(telechargement.suggestedFilename()).toMatch(/^module1-landscape-\d{13}\.pdf$/);
    const texte = await textePdf(telechargement);
    expect(texte).toContain("PROJETS CLIENTS");
    expect(texte).toMatch(/TOTAL \(2\)/);
    expect(texte).not.toContain("Clinique Espoir");

    // The list orientation was changed during this visit: the blank form follows it.
    attente = page.waitForEvent("download");
    await page.getByRole("button", { name: "Fiche vierge" }).click();
    telechargement = await attente;
    expect(telechargement.suggestedFilename()).toBe("fiche-vierge-module1-landscape.pdf");
    await expect(page.getByText("Fiche vierge PDF générée", { exact: false })).toHaveCount(0);
    await expect(page.getByRole("status").filter({ hasText: "fiche-vierge" })).toContainText(
      "(Paysage (A4 horizontal))",
    );
    expect(await textePdf(telechargement)).toContain("Repère");

    // After a reload the stored orientation is the list's.
    await ouvrir(page, TROIS);
    await expect(page.getByTestId("orientation-liste-landscape")).toHaveAttribute("aria-checked", "true");
  });

  test("des changements appliqués d'ailleurs rechargent la liste ; la fiche ouverte suit sa ligne puis se ferme quand elle disparaît", async ({
    page,
  }) => {
    await ouvrir(page, TROIS);
    const appliquer = (changer: (f: Record<string, unknown>) => Record<string, unknown> | null) =>
      page.evaluate(
        async ({ table, changer }) => {
          const api = (window as unknown as Fenetre).zivaroListe;
          const fiche = (await api.lireTable(table)).find((f) => f.numero_projet === "PRO-2026-0002")!;
          const change = new Function("f", `return (${changer})(f)`)(fiche);
          await api.appliquerAilleurs(table, change ? [change] : [], change ? [] : [fiche.id as string]);
        },
        { table: PROJETS, changer: changer.toString() },
      );

    await ligne(page, "PRO-2026-0002").getByRole("button", { name: "Ouvrir" }).click();
    const fiche = page.getByTestId("fiche-detail");
    await expect(fiche).toContainText("Version 1");
    await appliquer((f) => ({ ...f, nom_client: "Pharmacie Nouvelle" }));
    await expect(fiche).toContainText("Pharmacie Nouvelle");
    await expect(fiche).toContainText("Version 2");

    await appliquer(() => null);
    await expect(fiche).toHaveCount(0);
    await expect(page.getByTestId("liste-compte")).toHaveText("2 éléments");
    await expect(ligne(page, "PRO-2026-0002")).toHaveCount(0);
  });

  test("WhatsApp : le récapitulatif de la fiche part dans un nouvel onglet", async ({ page }) => {
    await ouvrir(page, TROIS);
    await page.context().route("https://wa.me/**", (route) => route.fulfill({ body: "WhatsApp" }));
    await ligne(page, "PRO-2026-0002").getByRole("button", { name: "Ouvrir" }).click();
    const onglet = page.waitForEvent("popup");
    await page.getByTestId("fiche-detail").getByRole("button", { name: "WhatsApp" }).click();
    const nouvel = await onglet;
    await nouvel.waitForLoadState();
    const url = decodeURIComponent(nouvel.url());
    expect(url).toMatch(/^https:\/\/wa\.me\/\d+\?text=\*Studio Awa Digital — Projet client\*\n/);
    expect(url).toContain("- Client PME / Commerce : Pharmacie de la Paix");
    await expect(page.getByText("WhatsApp ouvert avec le récapitulatif de la fiche.")).toBeVisible();
  });
});

test.describe("téléphone", () => {
  test.use(TELEPHONE);

  test("une touche sur la ligne ouvre la fiche ; « PDF interne » ouvre l'aperçu ; retour ferme l'aperçu puis la fiche", async ({
    page,
  }) => {
    await ouvrir(page, TROIS);
    await page
      .getByTestId("table-telephone")
      .getByRole("cell", { name: /^PRO-2026-0003\b/ })
      .tap();
    const fiche = page.getByTestId("fiche-detail");
    await expect(fiche.getByRole("heading")).toHaveText("Fiche Projet client — PRO-2026-0003");
    await expect(page.getByText("Fiche · Projet client")).toBeVisible();
    await page.screenshot({ path: "../build/captures/fiche-telephone.png", fullPage: true });
    await expect(fiche.getByRole("button", { name: "Exporter PDF" })).toHaveCount(0);
    await fiche.getByRole("button", { name: "PDF interne" }).tap();
    const apercu = page.getByTestId("visualiseur-a4-interne");
    await expect(apercu).toBeVisible();
    await expect(page.getByRole("dialog", { name: "Visualiseur PDF A4 : Projet client" })).toBeVisible();

    const retour = () => page.evaluate(() => window.dispatchEvent(new Event("zivaro-back")));
    await retour();
    await expect(apercu).toHaveCount(0);
    await expect(fiche).toBeVisible();
    await retour();
    await expect(fiche).toHaveCount(0);
    await expect(page.getByTestId("table-telephone")).toBeVisible();

    await page.getByRole("button", { name: "Actions PRO-2026-0001" }).tap();
    await page
      .getByRole("dialog", { name: "Actions — PRO-2026-0001" })
      .getByRole("button", {
        name: "Consulter / PDF A4 interne",
      })
      .tap();
    await expect(apercu).toBeVisible();
  });
});
