// The settings screen in the built interface, as the owner meets it: identity saved and
// journalled, country and currency, images imported and printed, orientations, display, samples.
import { execFileSync } from "node:child_process";
import { expect, test, type Download, type Page } from "@playwright/test";
import { installerProprietaire } from "../outils/installation";

const BUREAU = { viewport: { width: 1280, height: 900 } };
const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

/** First start: the owner with PIN 123456, on the home screen. */
async function installer(page: Page): Promise<void> {
  await page.goto("/");
  await installerProprietaire(page);
  await expect(titreAccueil(page)).toBeVisible();
}

const titreAccueil = (page: Page) => page.getByRole("heading", { name: /^Tableau de bord — / });
const ecran = (page: Page) => page.getByTestId("ecran-parametres");
const message = (page: Page) => ecran(page).locator(".parametres-message");

async function ouvrirParametres(page: Page): Promise<void> {
  await page.locator(".zivaro-entete").getByRole("button", { name: "Paramètres" }).click();
  await expect(ecran(page)).toBeVisible();
}

async function accueil(page: Page): Promise<void> {
  await page.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: "Accueil" }).click();
  await expect(titreAccueil(page)).toBeVisible();
}

/** The stored company profile, read from Chromium's own store. */
function profilStocke(page: Page): Promise<Record<string, unknown>> {
  return page.evaluate(
    () =>
      new Promise((resolu, rejete) => {
        const ouverture = indexedDB.open("zivaro_com_zivaro_orbelle");
        ouverture.onerror = () => rejete(ouverture.error);
        ouverture.onsuccess = () => {
          const lecture = ouverture.result.transaction("parametres").objectStore("parametres").get("structure");
          lecture.onsuccess = () => (ouverture.result.close(), resolu(lecture.result?.valeur ?? {}));
          lecture.onerror = () => rejete(lecture.error);
        };
      }),
  );
}

/** An image drawn and encoded by the page itself: `transparente` clears a band, `bruit` makes it photo-like. */
async function imageGeneree(
  page: Page,
  options: { largeur: number; hauteur: number; type: string; transparente: boolean; bruit: boolean },
): Promise<Buffer> {
  const base64 = await page.evaluate(async (o) => {
    const toile = document.createElement("canvas");
    toile.width = o.largeur;
    toile.height = o.hauteur;
    const c = toile.getContext("2d")!;
    if (o.bruit) {
      const pixels = c.createImageData(o.largeur, o.hauteur);
      for (let i = 0; i < pixels.data.length; i += 4) {
        pixels.data.set([(i * 7) % 251, (i * 13) % 241, (i * 3) % 239, 255], i);
      }
      c.putImageData(pixels, 0, 0);
    } else {
      c.fillStyle = "#1d3f91";
      c.fillRect(0, 0, o.largeur, o.hauteur);
    }
    if (o.transparente) c.clearRect(0, 0, o.largeur, o.hauteur / 3);
    const blob = await new Promise<Blob>((r) => toile.toBlob((b) => r(b!), o.type, 0.92));
    const octets = new Uint8Array(await blob.arrayBuffer());
    let binaire = "";
    for (const o of octets) binaire += String.fromCharCode(o);
    return { base64: btoa(binaire), type: blob.type };
  }, options);
  expect(base64.type).toBe(options.type);
  return Buffer.from(base64.base64, "base64");
}

async function importer(page: Page, bouton: string, nom: string, mimeType: string, buffer: Buffer): Promise<void> {
  const choix = page.waitForEvent("filechooser");
  await ecran(page).getByRole("button", { name: bouton }).click();
  const selecteur = await choix;
  expect(selecteur.element()).toBeTruthy();
  expect(await selecteur.element().getAttribute("accept")).toBe("image/png,image/jpeg,image/webp");
  await selecteur.setFiles({ name: nom, mimeType, buffer });
}

/** Format and pixel size of a stored data URL, decoded by the page. */
function decrire(page: Page, dataUrl: unknown): Promise<{ type: string; largeur: number; hauteur: number }> {
  return page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    return { type: url.slice(5, url.indexOf(";")), largeur: image.naturalWidth, hauteur: image.naturalHeight };
  }, String(dataUrl));
}

/** Opens the first project's sheet and exports its PDF. */
async function exporterFicheProjet(page: Page): Promise<Download> {
  await page
    .getByRole("navigation", { name: "Navigation latérale" })
    .getByRole("button", { name: /^Projets/ })
    .click();
  await page
    .getByTestId("table-large")
    .locator("tbody tr[data-ligne]")
    .first()
    .getByRole("button", { name: "Ouvrir" })
    .click();
  const attente = page.waitForEvent("download");
  await page.getByTestId("fiche-detail").getByRole("button", { name: "Exporter PDF" }).click();
  return attente;
}

/** Page size in points and the embedded images (type, width, height, encoding) of a PDF, read by poppler. */
async function lirePdf(telechargement: Download) {
  const chemin = await telechargement.path();
  const info = execFileSync("pdfinfo", [chemin], { encoding: "utf8" });
  const [, largeur, hauteur] = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(info)!;
  const images = execFileSync("pdfimages", ["-list", chemin], { encoding: "utf8" })
    .split("\n")
    .slice(2)
    .filter((l) => l.trim() !== "")
    .map((l) => l.trim().split(/\s+/))
    .map((c) => ({ type: c[2], largeur: Number(c[3]), hauteur: Number(c[4]), encodage: c[8] }));
  return { largeur: Math.round(Number(largeur)), hauteur: Math.round(Number(hauteur)), images };
}

test.describe("bureau", () => {
  test.use(BUREAU);

  test("identité : le titre suit la frappe, rien n'est écrit sans enregistrement ; l'enregistrement est journalisé", async ({
    page,
  }) => {
    await installer(page);
    await ouvrirParametres(page);
    const nom = ecran(page).getByLabel("Entreprise *");
    await expect(nom).toHaveValue("Mon Entreprise");
    await nom.fill("Studio Awa Digital");
    await accueil(page);
    await expect(titreAccueil(page)).toHaveText("Tableau de bord — Studio Awa Digital");

    // Leaving without saving: a restart shows the stored name again.
    await page.reload();
    await expect(titreAccueil(page)).toHaveText("Tableau de bord — Mon Entreprise");

    await ouvrirParametres(page);
    await nom.fill("Studio Awa Digital");
    await ecran(page).getByLabel("Ville signature").fill("Pointe-Noire");
    await ecran(page).getByLabel("Signataire").fill("Awa Mbemba");
    await ecran(page).getByLabel("Mentions en-tête A4").fill("RCCM CG-PNR 2026\nNIU 7788");
    await ecran(page).getByRole("button", { name: "Enregistrer l'identité" }).click();
    await expect(message(page)).toContainText("Identité et préférences documentaires enregistrées.");
    expect(await profilStocke(page)).toMatchObject({
      nomOrganisme: "Studio Awa Digital",
      villeSignature: "Pointe-Noire",
      signataireNom: "Awa Mbemba",
      mentionsDroite: "RCCM CG-PNR 2026\nNIU 7788",
    });
    await message(page).getByRole("button", { name: "Fermer" }).click();
    await expect(message(page)).toHaveCount(0);

    // A check box writes the whole profile, the name typed since included.
    await nom.fill("Studio Awa & Fils");
    await ecran(page).getByLabel("Apposer ma signature").check();
    await expect(message(page)).toContainText("Identité et préférences documentaires enregistrées.");
    await page.reload();
    await expect(titreAccueil(page)).toHaveText("Tableau de bord — Studio Awa & Fils");
    expect(await profilStocke(page)).toMatchObject({ apposerSignature: true });

    await page
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Journal SHA-256" })
      .click();
    const lignes = page.locator("#ecran-journal tbody tr").filter({ hasText: "MAJ_PARAMETRES" });
    await expect(lignes).toHaveCount(2);
    await expect(lignes.first()).toContainText("structure");
  });

  test("pays : la devise après les montants et les mentions suivent le pays choisi", async ({ page }) => {
    await installer(page);
    await ouvrirParametres(page);
    await ecran(page).getByRole("button", { name: "Générer des exemples" }).click();
    await expect(message(page)).toContainText("15 exemples créés.");
    const pays = ecran(page).getByLabel("Pays & devise");
    await expect(pays.locator("option")).toHaveCount(15);
    await expect(pays.locator("option", { hasText: "Guinée-Bissau" })).toHaveText("Guinée-Bissau (+245 — FCFA)");
    await expect(pays.locator("option", { hasText: "Guinée équatoriale" })).toHaveText(
      "Guinée équatoriale (+240 — FCFA)",
    );
    // The city still the previous country's capital follows the country; a typed one stays.
    const ville = ecran(page).getByLabel("Ville signature");
    await expect(ville).toHaveValue("Brazzaville");
    await pays.selectOption({ label: "Sénégal (+221 — FCFA)" });
    await expect(ville).toHaveValue("Dakar");
    await ville.fill("Thiès");
    await pays.selectOption({ label: "Guinée-Bissau (+245 — FCFA)" });
    await expect(ville).toHaveValue("Thiès");
    await ville.fill("Dakar");
    await pays.selectOption({ label: "République démocratique du Congo (+243 — CDF)" });
    await expect(ville).toHaveValue("Dakar");
    await expect(ecran(page).getByLabel("Mentions en-tête A4")).toHaveValue(
      "République démocratique du Congo\nDevise : CDF (CDF)",
    );
    await ecran(page).getByRole("button", { name: "Enregistrer l'identité" }).click();
    await expect(message(page)).toContainText("Identité et préférences documentaires enregistrées.");
    expect(await profilStocke(page)).toMatchObject({ paysCode: "CD", devise: "CDF" });

    await page
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: /^Projets/ })
      .click();
    const table = page.getByTestId("table-large");
    await expect(table).toContainText(/\d CDF/);
    await expect(table).not.toContainText("FCFA");
    await accueil(page);
    await expect(page.locator(".zivaro-sous-titre")).toContainText("République démocratique du Congo · CDF");
  });

  test("visuels : WebP et grandes images ramenés en PNG ou JPEG de 1200 px, aperçus, PDF rendu avec eux", async ({
    page,
  }) => {
    await installer(page);
    await ouvrirParametres(page);
    const logoWebp = await imageGeneree(page, {
      largeur: 600,
      hauteur: 300,
      type: "image/webp",
      transparente: true,
      bruit: false,
    });
    const signaturePng = await imageGeneree(page, {
      largeur: 2400,
      hauteur: 800,
      type: "image/png",
      transparente: true,
      bruit: false,
    });
    const cachetWebp = await imageGeneree(page, {
      largeur: 1500,
      hauteur: 1500,
      type: "image/webp",
      transparente: false,
      bruit: true,
    });

    await importer(page, "Importer mon logo", "logo.webp", "image/webp", logoWebp);
    await expect(message(page)).toContainText("Visuel importé et activé pour vos documents A4.");
    await expect(ecran(page).getByRole("img", { name: "Aperçu logo" })).toBeVisible();
    await expect(ecran(page).getByLabel("Afficher mon logo sur les PDF")).toBeChecked();
    await importer(page, "Importer ma signature", "signature.png", "image/png", signaturePng);
    await expect(ecran(page).getByRole("img", { name: "Aperçu signature" })).toBeVisible();
    await importer(page, "Importer mon cachet", "cachet.webp", "image/webp", cachetWebp);
    await expect(ecran(page).getByRole("img", { name: "Aperçu cachet" })).toBeVisible();
    await expect(ecran(page).getByLabel("Apposer mon cachet")).toBeChecked();

    const profil = await profilStocke(page);
    expect(await decrire(page, profil.logoDataUrl)).toEqual({ type: "image/png", largeur: 600, hauteur: 300 });
    expect(await decrire(page, profil.signatureDataUrl)).toEqual({ type: "image/png", largeur: 1200, hauteur: 400 });
    expect(await decrire(page, profil.cachetDataUrl)).toEqual({ type: "image/jpeg", largeur: 1200, hauteur: 1200 });

    // Previews: 34 px high, at most 80 px wide (44 px for the stamp).
    const tailles = await ecran(page)
      .locator(".parametres-apercu")
      .evaluateAll((images) => images.map((i) => [i.getAttribute("alt"), i.clientHeight - 6, i.clientWidth - 6]));
    expect(tailles).toEqual([
      ["Aperçu logo", 34, 68],
      ["Aperçu signature", 34, 80],
      ["Aperçu cachet", 34, 34],
    ]);

    // A file that is not an image changes nothing.
    await importer(page, "Importer mon logo", "faux.png", "image/png", Buffer.from("pas une image"));
    await expect(message(page)).toContainText("Impossible de charger ce fichier image.");
    expect((await profilStocke(page)).logoDataUrl).toBe(profil.logoDataUrl);

    await ecran(page).getByRole("button", { name: "Générer des exemples" }).click();
    await expect(message(page)).toContainText("15 exemples créés.");
    const pdf = await lirePdf(await exporterFicheProjet(page));
    expect(pdf.images).toEqual(
      expect.arrayContaining([
        expect.objectContaining({ type: "image", largeur: 600, hauteur: 300 }),
        expect.objectContaining({ type: "image", largeur: 1200, hauteur: 400 }),
        expect.objectContaining({ type: "image", largeur: 1200, hauteur: 1200, encodage: "jpeg" }),
      ]),
    );
    // PNG transparency travels as soft masks.
    expect(pdf.images.filter((i) => i.type === "smask")).toHaveLength(2);

    await ouvrirParametres(page);
    await ecran(page).getByRole("button", { name: "Signer à la main (sans images)" }).click();
    await expect(message(page)).toContainText(
      "Signature à la main : vos documents laissent un espace libre pour signer et tamponner.",
    );
    await expect(ecran(page).getByLabel("Apposer ma signature")).not.toBeChecked();
    await expect(ecran(page).getByLabel("Apposer mon cachet")).not.toBeChecked();
    await expect(ecran(page).getByRole("img", { name: "Aperçu signature" })).toBeVisible();
    expect(await profilStocke(page)).toMatchObject({
      apposerSignature: false,
      apposerCachet: false,
      afficherLogo: true,
    });
    const sansSignature = await lirePdf(await exporterFicheProjet(page));
    expect(sansSignature.images.filter((i) => i.type === "image")).toHaveLength(1);
  });

  test("orientation : le choix mémorisé fait le PDF suivant ; rétablir ramène les recommandations", async ({
    page,
  }) => {
    await installer(page);
    await ouvrirParametres(page);
    await ecran(page).getByRole("button", { name: "Générer des exemples" }).click();
    // The samples' message comes last otherwise, over the orientation's.
    await expect(message(page)).toContainText("15 exemples créés.");
    const fiches = ecran(page).getByRole("group", { name: "Fiches individuelles" });
    await expect(fiches.getByRole("radio", { name: "Portrait" })).toHaveAttribute("aria-checked", "true");
    await fiches.getByRole("radio", { name: "Paysage" }).click();
    await expect(message(page)).toContainText("Orientation des fiches individuelles enregistrée : Paysage.");
    await ecran(page)
      .getByRole("group", { name: "Fiches vierges terrain (PDF)" })
      .getByRole("radio", { name: "Portrait" })
      .click();
    await expect(message(page)).toContainText("Orientation des fiches vierges enregistrée : Portrait.");

    const telechargement = await exporterFicheProjet(page);
    expect(telechargement.suggestedFilename()).toMatch(/^module1-landscape-\d{13}\.pdf$/);
    expect(await lirePdf(telechargement)).toMatchObject({ largeur: 842, hauteur: 595 });

    // Entering the screen reads the stored orientations again.
    await ouvrirParametres(page);
    await expect(fiches.getByRole("radio", { name: "Paysage" })).toHaveAttribute("aria-checked", "true");
    await ecran(page).getByRole("button", { name: "Rétablir les recommandations (Portrait / Paysage)" }).click();
    await expect(message(page)).toContainText(
      "Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).",
    );
    await expect(fiches.getByRole("radio", { name: "Portrait" })).toHaveAttribute("aria-checked", "true");
    expect(await page.evaluate(() => localStorage.getItem("zivaro-doc-orientation-v1"))).toBeNull();
    const portrait = await exporterFicheProjet(page);
    expect(await lirePdf(portrait)).toMatchObject({ largeur: 595, hauteur: 842 });
  });

  test("exemples : 15 puis 0 au second passage, le tableau de bord recompte ; l'effacement les retire", async ({
    page,
  }) => {
    await installer(page);
    await ouvrirParametres(page);
    const generer = ecran(page).getByRole("button", { name: "Générer des exemples" });
    await generer.click();
    await expect(message(page)).toContainText("15 exemples créés.");
    await generer.click();
    await expect(message(page)).toContainText("0 exemples créés.");
    await accueil(page);
    await expect(page.locator(".zivaro-indicateur", { hasText: "Total enregistrements" })).toContainText("15");

    await ouvrirParametres(page);
    await ecran(page).getByRole("button", { name: "Effacer les exemples" }).click();
    await expect(message(page)).toContainText("15 exemples supprimés (vos fiches réelles sont préservées).");
    await accueil(page);
    await expect(page.locator(".zivaro-indicateur", { hasText: "Total enregistrements" })).toContainText("0");
  });

  test("sauvegarde : export depuis les paramètres, exemples effacés, restauration du fichier exporté", async ({
    page,
  }) => {
    await installer(page);
    await ouvrirParametres(page);
    await ecran(page).getByRole("button", { name: "Générer des exemples" }).click();
    await expect(message(page)).toContainText("15 exemples créés.");

    await page.locator("#btn-exporter-sauvegarde").click();
    const dialogue = page.locator("#modal-sauvegarde");
    await expect(dialogue).toBeVisible();
    await page.locator("#input-phrase-sauvegarde").fill("phrase du test");
    await page.locator("#input-phrase-sauvegarde-confirmation").fill("phrase du test");
    const telechargement = page.waitForEvent("download");
    await page.locator("#confirmer-sauvegarde").click();
    const fichier = await (await telechargement).path();
    await expect(dialogue).toBeHidden();
    await expect(message(page)).toContainText("Sauvegarde chiffrée AES-256-GCM créée.");

    await ecran(page).getByRole("button", { name: "Effacer les exemples" }).click();
    await expect(message(page)).toContainText("15 exemples supprimés");

    const choix = page.waitForEvent("filechooser");
    await ecran(page).getByRole("button", { name: "Restaurer sauvegarde" }).click();
    await (await choix).setFiles(fichier);
    await page.locator("#input-phrase-sauvegarde").fill("phrase du test");
    await page.locator("#confirmer-sauvegarde").click();
    await page.locator("#confirmer-restauration").click();
    await expect(message(page)).toContainText("Sauvegarde restaurée : 5 module(s), 15 fiche(s).");
    await accueil(page);
    await expect(page.locator(".zivaro-indicateur", { hasText: "Total enregistrements" })).toContainText("15");
  });
});

test.describe("téléphone", () => {
  test.use(TELEPHONE);

  test("rubriques, curseurs d'affichage et messages à 390 px", async ({ page }) => {
    await installer(page);
    // No header button on phones: the Plus drawer leads to the settings.
    await expect(page.locator(".zivaro-entete").getByRole("button", { name: "Paramètres" })).toBeHidden();
    await page.getByTestId("barre-inferieure").getByRole("button", { name: "Plus" }).click();
    await page.getByRole("dialog", { name: "Plus" }).getByRole("button", { name: "Paramètres" }).click();
    await expect(ecran(page)).toBeVisible();

    const rubriques = page.getByRole("navigation", { name: "Rubriques des paramètres" });
    await expect(rubriques.getByRole("link")).toHaveText(["Identité", "Visuels A4", "Orientation", "Affichage"]);
    await rubriques.getByRole("link", { name: "Affichage" }).click();
    const titre = page.getByRole("heading", { name: "Affichage des formulaires, sauvegardes chiffrées et exemples" });
    await expect(titre).toBeFocused();
    await expect(titre).toBeInViewport();

    const hauteur = ecran(page).getByLabel(/^Hauteur/);
    await expect(ecran(page).getByText("Hauteur (40 px)")).toBeVisible();
    await hauteur.focus();
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await expect(ecran(page).getByText("Hauteur (42 px)")).toBeVisible();
    const variable = () =>
      page.evaluate(() => document.documentElement.style.getPropertyValue("--zivaro-field-height"));
    expect(await variable()).toBe("42px");
    expect(
      JSON.parse((await page.evaluate(() => localStorage.getItem("zivaro-form-affichage-android")))!),
    ).toMatchObject({ hauteurChampPx: 42, espacementLibellePx: 2, versionSchema: 2 });
    await expect(ecran(page).getByLabel("Exemple de libellé")).toHaveValue(
      "Saisie 40 px / 2 px — compacte et confortable",
    );
    await ecran(page).getByRole("button", { name: "Rétablir par défaut (40 px / 2 px)" }).click();
    expect(await variable()).toBe("40px");

    // A message from the bottom of the screen stays in view.
    await ecran(page).getByRole("button", { name: "Effacer les exemples" }).click();
    await expect(message(page)).toContainText("0 exemples supprimés (vos fiches réelles sont préservées).");
    await expect(message(page)).toBeInViewport();
    await message(page).getByRole("button", { name: "Fermer" }).click();
    await expect(message(page)).toHaveCount(0);
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBe(390);
  });
});
