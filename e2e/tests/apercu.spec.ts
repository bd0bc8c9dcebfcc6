import { readFile } from "node:fs/promises";
import { expect, test, type Page } from "@playwright/test";
import STRUCTURE from "../../interface/documents/essais/structureExemple.json" with { type: "json" };

type Options = import("../harnais/apercu").OptionsApercu;
type Description = Options["description"];
type Fenetre = { zivaroApercu: import("../harnais/apercu").ApiApercu };

const PDF_FACTICE = "%PDF-1.4\n% aperçu de test\n%%EOF\n";

/** A projects list of `n` rows; the 17th row's client cell is set to the right on its own. */
function liste(n: number, orientation: "portrait" | "landscape" = "portrait"): Description {
  const cellules: Description["alignementsCellules"] = [];
  cellules[16] = [{}, { h: "right", v: "top" }];
  return {
    titre: "Projets clients",
    reference: "LST-2026-03",
    dateDocument: "12/03/2026",
    structure: STRUCTURE,
    entetes: ["N° projet", "Client", "Statut", "Montant"],
    lignes: Array.from({ length: n }, (_, i) => [
      `PRO-2026-${String(i + 1).padStart(4, "0")}`,
      `Client ${i + 1}`,
      "Devis envoyé",
      "150 000 FCFA",
    ]),
    ligneTotaux: ["Total", "", "", `${n * 150} 000 FCFA`],
    alignements: ["center", "left", "center", "right"],
    alignementsCellules: cellules,
    signable: true,
    orientation,
    typeDocument: "liste",
  };
}

async function ouvrir(page: Page, options: Options, url = "/harnais/apercu.html"): Promise<void> {
  await page.goto(url);
  await expect(page.locator("body[data-pret=oui]")).toBeAttached();
  await page.evaluate((o) => (window as unknown as Fenetre).zivaroApercu.preparer(o), options);
  await page.getByRole("button", { name: "Ouvrir l'aperçu" }).click();
  await expect(page.getByTestId("visualiseur-a4-interne")).toBeVisible();
}

const appels = (page: Page) => page.evaluate(() => (window as unknown as Fenetre).zivaroApercu.appels());
const regler = (page: Page, nom: string, echec?: string) =>
  page.evaluate(([n, e]) => (window as unknown as Fenetre).zivaroApercu.regler(n!, e), [nom, echec] as const);

const dialogue = (page: Page) => page.getByTestId("visualiseur-a4-interne");
const lignes = (page: Page) => page.getByTestId("feuille-a4").locator("tbody tr");
const statut = (page: Page) => page.getByTestId("apercu-statut");

test.use({ viewport: { width: 1280, height: 800 } });

test("17 lignes en portrait : deux pages, totaux et signature sur la seconde seulement", async ({ page }) => {
  await ouvrir(page, { description: liste(17) });
  await expect(page.getByRole("dialog", { name: "Visualiseur PDF A4 : Projets clients" })).toBeVisible();
  await expect(dialogue(page)).toHaveAttribute("data-rendu", "dessin");
  const feuille = page.getByTestId("feuille-a4");

  await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 2");
  await expect(page.getByTestId("doc-page-prec")).toBeDisabled();
  await expect(lignes(page)).toHaveCount(16);
  await expect(page.getByTestId("apercu-totaux")).toHaveCount(0);
  await expect(page.getByTestId("apercu-signature")).toHaveCount(0);
  await expect(feuille.getByText("PROJETS CLIENTS", { exact: true })).toBeVisible();
  await expect(feuille).toContainText("Format Portrait (A4 vertical) (210 × 297 mm) · 4 colonnes");
  await expect(feuille).toContainText("Réf. : LST-2026-03");
  await expect(feuille).toContainText("Format : A4 Portrait");
  await expect(page.getByTestId("apercu-pied-page")).toHaveText("A4 Portrait · Page 1 / 2");
  await expect(lignes(page).first().locator("td").nth(1)).toHaveCSS("text-align", "left");

  await page.getByTestId("doc-page-suiv").click();
  await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 2 / 2");
  await expect(page.getByTestId("doc-page-suiv")).toBeDisabled();
  await expect(page.getByTestId("doc-page-prec")).toBeFocused();
  await expect(lignes(page)).toHaveCount(1);
  // The only row of page 2 is the document's 17th: it carries that row's own setting.
  const cellule = lignes(page).first().locator("td").nth(1);
  await expect(cellule).toHaveText("Client 17");
  await expect(cellule).toHaveCSS("text-align", "right");
  await expect(cellule).toHaveCSS("vertical-align", "top");
  await expect(page.getByTestId("apercu-totaux")).toHaveText(/Total\s*2550 000 FCFA/);
  await expect(page.getByTestId("apercu-totaux").locator("td").last()).toHaveCSS("text-align", "right");
  const signature = page.getByTestId("apercu-signature");
  await expect(signature).toContainText("Fait à Brazzaville, le 12/03/2026");
  await expect(signature).toContainText("La Gérante");
  await expect(signature).toContainText("Signature et cachet");
  await expect(signature).toContainText("Mme Awa Mbemba");
  await expect(page.getByTestId("apercu-pied-page")).toHaveText("A4 Portrait · Page 2 / 2");

  // Landscape holds 10 rows a sheet, and a new orientation starts again on page 1.
  await page.getByTestId("orientation-apercu-landscape").click();
  expect(await appels(page)).toContain("orientation:landscape");
  await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 2");
  await expect(lignes(page)).toHaveCount(10);
  await expect(feuille).toContainText("Format : A4 Paysage");
  await expect(feuille).toContainText("Format Paysage (A4 horizontal) (297 × 210 mm) · 4 colonnes");
  await page.getByTestId("doc-page-suiv").click();
  await expect(lignes(page)).toHaveCount(7);
  await expect(page.getByTestId("apercu-totaux")).toBeVisible();
});

test("11 lignes en paysage font 2 pages, 10 une seule ; sans ligne ni colonne, une page sans tableau", async ({
  page,
}) => {
  await ouvrir(page, { description: liste(11, "landscape") });
  await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 2");
  await ouvrir(page, { description: liste(10, "landscape") });
  await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 1");
  await expect(page.getByTestId("apercu-totaux")).toBeVisible();
  await ouvrir(page, { description: { ...liste(0), entetes: [], ligneTotaux: [] } });
  await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 1");
  await expect(page.getByTestId("doc-page-suiv")).toBeDisabled();
  await expect(page.getByTestId("feuille-a4").locator("table")).toHaveCount(0);
  await expect(page.getByTestId("feuille-a4").locator(".zivaro-a4-sous-titre")).toHaveText(
    "Format Portrait (A4 vertical) (210 × 297 mm)",
  );
  await expect(page.getByTestId("apercu-signature")).toBeVisible();
});

test("zoom : 63 % sur une scène de 520 px, « + » donne 75 % et garde la main au redimensionnement", async ({
  page,
}) => {
  await page.addInitScript(() => {
    document.addEventListener("DOMContentLoaded", () => {
      const style = document.createElement("style");
      style.id = "scene-520";
      style.textContent = '[data-testid="doc-scene"] { flex: none; width: 520px; height: 600px; }';
      document.head.append(style);
    });
  });
  await ouvrir(page, { description: liste(17) });
  const pct = page.getByTestId("doc-zoom-pct");
  const cadre = page.getByTestId("doc-cadre");
  await expect(pct).toHaveText("63 %");
  await expect(page.getByTestId("doc-zoom-fit")).toHaveAttribute("aria-pressed", "true");
  await expect(cadre).toHaveCSS("width", "500px");

  await page.getByTestId("doc-zoom-plus").click();
  await expect(pct).toHaveText("75 %");
  await expect(page.getByTestId("doc-zoom-fit")).toHaveAttribute("aria-pressed", "false");
  await expect(cadre).toHaveCSS("width", "596px");
  // Manual zoom stays as chosen when the stage changes.
  const elargir = (largeur: number) =>
    page.evaluate((l) => {
      document.getElementById("scene-520")!.textContent =
        `[data-testid="doc-scene"] { flex: none; width: ${l}px; height: 600px; }`;
    }, largeur);
  await elargir(700);
  await expect(cadre).toHaveCSS("width", "596px");
  await expect(pct).toHaveText("75 %");

  // Fitted modes follow it: (700 − 20) / 794, then the whole page in (600 − 20) px.
  await page.getByTestId("doc-zoom-fit").click();
  await expect(pct).toHaveText("86 %");
  await elargir(520);
  await expect(pct).toHaveText("63 %");
  await page.getByTestId("doc-zoom-page").click();
  await expect(pct).toHaveText("52 %");
  await expect(page.getByTestId("doc-zoom-page")).toHaveAttribute("aria-pressed", "true");
  await page.getByTestId("doc-zoom-moins").click();
  await expect(pct).toHaveText("40 %");
});

test("clavier : focus dans le dialogue, Tab piégé, flèches d'orientation, Échap ferme et rend le focus", async ({
  page,
}) => {
  await ouvrir(page, { description: liste(3), pdf: "aucun" });
  const retour = page.getByRole("button", { name: "Retour à l'écran précédent" });
  await expect(retour).toBeFocused();
  await page.keyboard.press("Shift+Tab");
  await expect(page.getByRole("button", { name: "Enregistrer PDF" })).toBeFocused();
  await page.keyboard.press("Tab");
  await expect(retour).toBeFocused();
  await expect(page.getByRole("button", { name: "Fermer le visualiseur documentaire" })).toBeVisible();
  await expect(page.getByRole("button", { name: "Zoom avant" })).toBeVisible();
  await expect(page.getByRole("button", { name: "Zoom arrière" })).toBeVisible();
  await expect(page.getByTestId("apercu-partager")).toHaveCount(0);
  await expect(page.getByTestId("apercu-ouvrir-externe")).toHaveCount(0);

  const groupe = page.getByRole("radiogroup", { name: "Orientation A4" });
  const portrait = groupe.getByRole("radio", { name: "Portrait" });
  const paysage = groupe.getByRole("radio", { name: "Paysage" });
  await portrait.focus();
  await page.keyboard.press("ArrowRight");
  await expect(paysage).toBeFocused();
  await expect(paysage).toHaveAttribute("aria-checked", "true");
  await expect(portrait).toHaveAttribute("aria-checked", "false");
  await page.keyboard.press("ArrowLeft");
  await expect(portrait).toHaveAttribute("aria-checked", "true");
  expect(await appels(page)).toEqual(["orientation:landscape", "orientation:portrait"]);

  await page.getByTestId("doc-plein-ecran").click();
  await expect(page.getByTestId("doc-plein-ecran")).toHaveText("Réduire");
  await page.keyboard.press("Escape");
  await expect(dialogue(page)).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Ouvrir l'aperçu" })).toBeFocused();

  // Retour and Fermer close as well.
  for (const nom of ["Retour à l'écran précédent", "Fermer le visualiseur documentaire"]) {
    await page.getByRole("button", { name: "Ouvrir l'aperçu" }).click();
    await page.getByRole("button", { name: nom }).click();
    await expect(dialogue(page)).toHaveCount(0);
  }
  expect((await appels(page)).filter((a) => a === "fermer")).toHaveLength(3);
});

test("les boutons lancent leur action, montrent leur statut pendant qu'elle court, puis l'effacent", async ({
  page,
}) => {
  await ouvrir(page, {
    description: liste(3, "landscape"),
    message: "3 projets sélectionnés.",
    partage: true,
    externe: true,
  });
  await expect(statut(page)).toHaveText("3 projets sélectionnés.");
  await expect(statut(page)).toHaveAttribute("aria-live", "polite");

  const imprimer = page.getByTestId("apercu-imprimer");
  await imprimer.click();
  await expect(statut(page)).toHaveText("Ouverture de la boîte d'impression A4 Paysage…");
  await expect(imprimer).toHaveAttribute("aria-busy", "true");
  // A second press while it runs starts nothing.
  await imprimer.dispatchEvent("click");
  expect((await appels(page)).filter((a) => a === "imprimer")).toHaveLength(1);
  await regler(page, "imprimer");
  await expect(statut(page)).toHaveText("3 projets sélectionnés.");
  await expect(imprimer).not.toHaveAttribute("aria-busy", "true");

  const enregistrer = page.getByTestId("apercu-telecharger-pdf");
  await enregistrer.click();
  await expect(statut(page)).toHaveText("Enregistrement du PDF A4 Paysage…");
  await expect(enregistrer).toHaveAttribute("aria-busy", "true");
  await page.evaluate(() => (window as unknown as Fenetre).zivaroApercu.message("Fichier enregistré dans : C:\\x.pdf"));
  await regler(page, "enregistrer");
  await expect(statut(page)).toHaveText("Fichier enregistré dans : C:\\x.pdf");

  // A failure that escapes the caller is said, not swallowed.
  await enregistrer.click();
  await regler(page, "enregistrer", "Erreur export PDF : disque plein");
  await expect(statut(page)).toHaveText("Erreur export PDF : disque plein");

  await expect(page.getByTestId("apercu-ouvrir-externe")).toHaveAttribute(
    "title",
    "Ouvrir dans une application PDF externe (facultatif)",
  );
  await page.getByTestId("apercu-ouvrir-externe").click();
  await page.getByTestId("apercu-partager").click();
  expect(await appels(page)).toEqual(["imprimer", "enregistrer", "enregistrer", "externe", "partager"]);
});

test.describe("téléphone", () => {
  test.use({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });

  test("le visualiseur prend tout l'écran et chaque commande mesure 40 px au moins", async ({ page }) => {
    await ouvrir(page, { description: liste(17), partage: true, externe: true });
    expect(await dialogue(page).boundingBox()).toEqual({ x: 0, y: 0, width: 390, height: 844 });
    await expect(page.getByTestId("doc-zoom-pct")).toHaveText("47 %");
    const tailles = await dialogue(page)
      .locator("button:visible")
      .evaluateAll((boutons) =>
        boutons.map((b) => ({ nom: b.textContent, ...b.getBoundingClientRect().toJSON() }) as Record<string, unknown>),
      );
    expect(tailles.length).toBeGreaterThanOrEqual(13);
    for (const t of tailles) {
      expect(t.height as number, String(t.nom)).toBeGreaterThanOrEqual(40);
      expect(t.width as number, String(t.nom)).toBeGreaterThanOrEqual(40);
      expect((t.right as number) <= 390 && (t.left as number) >= 0, String(t.nom)).toBe(true);
    }
  });
});

test.describe("partage sans action de l'appelant", () => {
  test("le PDF généré est enregistré pour être partagé, sous le nom donné ou celui par défaut", async ({ page }) => {
    await ouvrir(page, { description: liste(3), nomFichierPdf: "module1-portrait.pdf" });
    const [telechargement] = await Promise.all([
      page.waitForEvent("download"),
      page.getByTestId("apercu-partager").click(),
    ]);
    expect(telechargement.suggestedFilename()).toBe("module1-portrait.pdf");
    expect(await readFile(await telechargement.path(), "utf8")).toBe(PDF_FACTICE);
    await expect(statut(page)).toHaveText("Fichier prêt à partager : module1-portrait.pdf");
    expect(await appels(page)).toEqual(["genererPdf"]);

    await ouvrir(page, { description: liste(3, "landscape") });
    const [sansNom] = await Promise.all([page.waitForEvent("download"), page.getByTestId("apercu-partager").click()]);
    expect(sansNom.suggestedFilename()).toBe("document-zivaro-landscape.pdf");
  });

  test("« Partage PDF impossible. » quand le PDF ne se fait pas, et rien n'est téléchargé", async ({ page }) => {
    let telecharges = 0;
    page.on("download", () => telecharges++);
    await ouvrir(page, { description: liste(3), pdf: "echec" });
    await page.getByTestId("apercu-partager").click();
    await expect(statut(page)).toHaveText("Partage PDF impossible.");
    expect(await appels(page)).toEqual(["genererPdf"]);
    expect(telecharges).toBe(0);
  });
});

test.describe("conteneur Android qui rend les pages PDF", () => {
  test.beforeEach(async ({ page }) => {
    // Two page images, given when the test says so, or a failure.
    await page.addInitScript(() => {
      const image = (n: number) =>
        "data:image/svg+xml," +
        encodeURIComponent(
          `<svg xmlns="http://www.w3.org/2000/svg" width="1200" height="1697"><rect width="1200" height="1697" fill="#fff"/><text x="80" y="160" font-size="64">PDF natif ${n}</text></svg>`,
        );
      const w = window as unknown as Record<string, unknown>;
      const demandes: { largeur: number; liberer: (echec?: boolean) => void }[] = [];
      w.demandesRendu = demandes;
      w.ZivaroNative = {
        renderPdfPages: (_base64: string, largeur: number) =>
          new Promise((resoudre, rejeter) =>
            demandes.push({
              largeur,
              liberer: (echec) => (echec ? rejeter(new Error("PdfRenderer")) : resoudre([image(1), image(2)])),
            }),
          ),
      };
    });
  });

  type Rendu = { demandesRendu: { largeur: number; liberer: (echec?: boolean) => void }[] };
  const largeursDemandees = (page: Page) =>
    page.evaluate(() => (window as unknown as Rendu).demandesRendu.map((d) => d.largeur));
  const liberer = (page: Page, echec = false) =>
    page.evaluate((e) => {
      const demandes = (window as unknown as Rendu).demandesRendu;
      demandes[demandes.length - 1]!.liberer(e);
    }, echec);

  test("les pages natives remplacent la feuille dessinée et leur PDF sert au partage", async ({ page }) => {
    await ouvrir(page, { description: liste(40), nomFichierPdf: "module1-portrait.pdf" });
    await expect(statut(page)).toHaveText("Rendu interne du PDF officiel en cours…");
    await expect(dialogue(page)).toHaveAttribute("data-rendu", "dessin");
    await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 3");
    expect(await largeursDemandees(page)).toEqual([1200]);

    await liberer(page);
    await expect(dialogue(page)).toHaveAttribute("data-rendu", "natif");
    await expect(dialogue(page)).toHaveAccessibleDescription("Pages natives du PDF officiel");
    await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 2");
    await expect(page.getByTestId("apercu-page-native")).toBeVisible();
    await expect(page.getByTestId("feuille-a4")).toHaveCount(0);
    await expect(statut(page)).toHaveText("");
    await page.getByTestId("doc-page-suiv").click();
    await expect(page.getByTestId("apercu-page-native")).toHaveAttribute("alt", "Page 2 du PDF");

    // No share sheet in this container: the same PDF is saved, not made again.
    const [telechargement] = await Promise.all([
      page.waitForEvent("download"),
      page.getByTestId("apercu-partager").click(),
    ]);
    expect(telechargement.suggestedFilename()).toBe("module1-portrait.pdf");
    expect(await appels(page)).toEqual(["genererPdf"]);

    // A new description is rendered again, wider in landscape; its failure leaves the drawn sheet, silently.
    await page.getByTestId("orientation-apercu-landscape").click();
    await expect(dialogue(page)).toHaveAttribute("data-rendu", "dessin");
    await expect.poll(() => largeursDemandees(page)).toEqual([1200, 1400]);
    await liberer(page, true);
    await expect(statut(page)).toHaveText("Fichier prêt à partager : module1-portrait.pdf");
    await expect(dialogue(page)).toHaveAttribute("data-rendu", "dessin");
    await expect(page.getByTestId("doc-page-ind")).toHaveText("Page 1 / 4");
    expect((await appels(page)).filter((a) => a === "genererPdf")).toHaveLength(2);
  });
});
