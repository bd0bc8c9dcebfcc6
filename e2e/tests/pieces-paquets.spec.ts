// Quotes and invoices between two machines by synchronisation packets, in the built
// application on Chromium's own store: the machine that does not issue keeps its invoice
// as a draft until a packet takes it to the one that does, the number comes back, and
// numbers issued on both machines are both kept and named in one sentence.
import { expect, test, type Browser, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";
import { emettreFacture, ouvrirPieces } from "../outils/pieces";

const CAPTURES = new URL("../../build/captures/", import.meta.url).pathname;
const annee = String(new Date().getFullYear());

async function machine(browser: Browser): Promise<Page> {
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 900 } })).newPage();
  await page.goto("/");
  await installerProprietaire(page);
  await expect(page.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible();
  return page;
}

async function ouvrirEquipe(page: Page): Promise<void> {
  await page.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: "Équipe" }).click();
  await expect(page.locator("#ecran-equipe")).toBeVisible();
}

async function exporter(page: Page): Promise<string> {
  await ouvrirEquipe(page);
  const telechargement = page.waitForEvent("download");
  await page.locator("#btn-exporter-paquet-sync").click();
  return (await (await telechargement).path())!;
}

async function importer(page: Page, fichier: string): Promise<string> {
  await ouvrirEquipe(page);
  await page.locator("#input-importer-paquet-sync").setInputFiles(fichier);
  await expect(page.locator("#message-equipe")).toContainText("Synchronisation :");
  return (await page.locator("#message-equipe").textContent())!;
}

/** "Cette machine émet les numéros", switched and saved. */
async function emetNumeros(page: Page, oui: boolean, captures = false): Promise<void> {
  await page.locator(".zivaro-entete").getByRole("button", { name: "Paramètres" }).click();
  const bloc = page.locator("#parametres-identite-legale");
  await bloc.getByLabel("Cette machine émet les numéros").setChecked(oui);
  if (captures) {
    for (const largeur of [360, 390]) {
      await page.setViewportSize({ width: largeur, height: 844 });
      await page.locator("#legal-emet-numeros").scrollIntoViewIfNeeded();
      await page.screenshot({ path: `${CAPTURES}pieces-emet-numeros-${largeur}.png` });
    }
    await page.setViewportSize({ width: 1280, height: 900 });
  }
  await bloc.getByRole("button", { name: "Enregistrer la facturation" }).click();
  await expect(page.getByTestId("ecran-parametres").locator(".parametres-message")).toBeVisible();
}

const numeros = (page: Page) => page.getByTestId("piece-ligne").locator("strong").allTextContents();

test("une seule machine émet : le brouillon de l'autre y va par paquet et revient numéroté ; un numéro émis des deux côtés est signalé", async ({
  browser,
}) => {
  const a = await machine(browser);
  const b = await machine(browser);

  // B does not issue: its invoice stays a draft and says why.
  await emetNumeros(b, false, true);
  await ouvrirPieces(b);
  await b.getByRole("button", { name: "Nouvelle facture" }).click();
  await b.locator("#client-nom").fill("Clinique Espoir");
  await b.locator("#ligne-0-designation").fill("Site vitrine");
  await b.locator("#ligne-0-prixUnitaire").fill("90000");
  await expect(b.locator(".pieces-editeur")).toContainText("Cette machine n'émet pas les numéros");
  await expect(b.getByRole("button", { name: "Émettre" })).toHaveCount(0);
  await b.getByRole("button", { name: "Enregistrer le brouillon" }).click();
  await expect(b.getByRole("status").filter({ hasText: "Brouillon enregistré." })).toBeVisible();

  // A issues it, after one of its own.
  await ouvrirPieces(a);
  await emettreFacture(a, "Pharmacie de la Paix", "150000");
  await expect(a.locator(".pieces-fiche")).toContainText(`FAC-${annee}-0001`);
  expect(await importer(a, await exporter(b))).toContain("1 ajouté(s)");
  await ouvrirPieces(a);
  await a.getByTestId("piece-ligne").filter({ hasText: "Clinique Espoir" }).click();
  await a.locator(".pieces-editeur").getByRole("button", { name: "Émettre" }).click();
  await expect(a.locator(".pieces-fiche")).toContainText(`FAC-${annee}-0002`);

  // Back on B, numbered; B's series moved past what it received.
  expect(await importer(b, await exporter(a))).toContain("1 ajouté(s), 1 mis à jour");
  await ouvrirPieces(b);
  await expect.poll(() => numeros(b)).toEqual([`FAC-${annee}-0002`, `FAC-${annee}-0001`]);

  // B issues too, by mistake, as A does: both numbered 0003, both kept, and said so.
  await emetNumeros(b, true);
  await ouvrirPieces(b);
  await emettreFacture(b, "Boutique Awa", "30000");
  await expect(b.locator(".pieces-fiche")).toContainText(`FAC-${annee}-0003`);
  await ouvrirPieces(a);
  await emettreFacture(a, "Association Lumière", "45000");
  await expect(a.locator(".pieces-fiche")).toContainText(`FAC-${annee}-0003`);
  expect(await importer(a, await exporter(b))).toContain(
    `Le numéro FAC-${annee}-0003 a été émis sur les deux machines avec des contenus différents : les deux pièces sont gardées telles quelles, et une seule machine doit émettre les numéros (Paramètres).`,
  );
  await ouvrirPieces(a);
  await expect(a.getByTestId("piece-ligne").filter({ hasText: `FAC-${annee}-0003` })).toHaveCount(2);
  await emettreFacture(a, "Garage Moderne", "20000");
  await expect(a.locator(".pieces-fiche")).toContainText(`FAC-${annee}-0004`);

  // The journal check holds both pieces 0003 to their own seals.
  await a.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: "Journal" }).click();
  await a.locator("#btn-verifier-journal").click();
  await expect(a.locator("#resultat-journal")).toHaveText(/^Chaîne SHA-256 intacte \(\d+ entrées\)\.$/);
});
