import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, test, type Page } from "@playwright/test";

type Api = import("../harnais/documents").ApiDocuments;
type Description = Parameters<Api["pageImpression"]>[0];
type Fenetre = { zivaroDocuments: Api };

const poppler = spawnSync("pdftotext", ["-v"]).error === undefined;

test.beforeEach(async ({ page }) => {
  await page.goto("/harnais/documents.html");
  await expect(page.locator("body[data-pret=oui]")).toBeAttached();
});

function liste(lignes: number, orientation: "portrait" | "landscape", modifs: Partial<Description> = {}): Description {
  return {
    titre: "Liste des projets",
    dateDocument: "14/12/2026",
    structure: {
      nomOrganisme: "Studio Awa Digital",
      niveaux: [],
      mentionsDroite: "",
      afficherLogo: false,
      villeSignature: "Brazzaville",
      signataireFonction: "",
      signataireTitre: "",
      signataireNom: "",
      apposerSignature: false,
      apposerCachet: false,
    },
    entetes: ["Repère", "Client", "Projet", "Montant"],
    lignes: Array.from({ length: lignes }, (_, r) => [`R${r + 1}`, `Client ${r + 1}`, `Projet ${r + 1}`, "1 000 FCFA"]),
    signable: true,
    orientation,
    ...modifs,
  };
}

const monter = (page: Page, p: Parameters<Api["monterSelecteur"]>[0]) =>
  page.evaluate((p) => (window as unknown as Fenetre).zivaroDocuments.monterSelecteur(p), p);

test.describe("sélecteur d'orientation", () => {
  test("groupe radio nommé, libellé, conseil et identifiants de test", async ({ page }) => {
    await monter(page, { type: "liste", orientation: "portrait" });
    const groupe = page.getByRole("radiogroup", { name: "Orientation du document A4 (impression et PDF)" });
    await expect(groupe).toHaveAttribute("data-testid", "orientation-selecteur");
    await expect(groupe).toContainText("Orientation :");
    await expect(groupe).toContainText("(Recommandé : Paysage)");
    await expect(page.getByTestId("orientation-portrait")).toHaveAccessibleName("Portrait");
    await expect(page.getByTestId("orientation-landscape")).toHaveAccessibleName("Paysage");
    await expect(groupe.getByRole("radio", { name: "Portrait" })).toBeChecked();
    await expect(groupe.getByRole("radio", { name: "Paysage" })).not.toBeChecked();
    await expect(page.getByTestId("orientation-portrait")).toHaveClass(/zivaro-bouton-primaire/);
    const hauteur = await page.getByTestId("orientation-landscape").evaluate((b) => b.getBoundingClientRect().height);
    expect(hauteur).toBeGreaterThanOrEqual(34);

    await page.getByTestId("orientation-landscape").click();
    await expect(groupe.getByRole("radio", { name: "Paysage" })).toBeChecked();
    await expect(page.getByTestId("orientation-landscape")).toHaveClass(/zivaro-bouton-primaire/);
    expect(await page.evaluate(() => (window as unknown as Fenetre).zivaroDocuments.choix())).toEqual(["landscape"]);
  });

  test("forme compacte : préfixe, pas de conseil, boutons de 30 px", async ({ page }) => {
    await monter(page, { type: "fiche", orientation: "landscape", compact: true, prefixe: "apercu-orientation" });
    const groupe = page.getByTestId("apercu-orientation-selecteur");
    await expect(groupe).toHaveRole("radiogroup");
    await expect(groupe).not.toContainText("Recommandé");
    await expect(page.getByTestId("apercu-orientation-landscape")).toBeChecked();
    const hauteur = await page
      .getByTestId("apercu-orientation-portrait")
      .evaluate((b) => b.getBoundingClientRect().height);
    expect(hauteur).toBeGreaterThanOrEqual(30);
    expect(hauteur).toBeLessThan(34);
  });

  test("clavier : Tab entre sur le bouton coché, les flèches déplacent le choix", async ({ page }) => {
    await monter(page, { type: "fiche", orientation: "landscape" });
    await expect(page.getByTestId("orientation-selecteur")).toContainText("(Recommandé : Portrait)");
    await page.keyboard.press("Tab");
    await expect(page.getByTestId("orientation-landscape")).toBeFocused();
    await page.keyboard.press("ArrowRight");
    await expect(page.getByTestId("orientation-portrait")).toBeFocused();
    await expect(page.getByTestId("orientation-portrait")).toBeChecked();
    await page.keyboard.press("ArrowUp");
    await expect(page.getByTestId("orientation-landscape")).toBeChecked();
    await page.keyboard.press("ArrowLeft");
    await expect(page.getByTestId("orientation-portrait")).toBeChecked();
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Tab");
    await expect(page.getByTestId("orientation-portrait")).toBeFocused();
    expect(await page.evaluate(() => (window as unknown as Fenetre).zivaroDocuments.choix())).toEqual([
      "portrait",
      "landscape",
      "portrait",
    ]);
  });
});

test.describe("page d'impression dans Chromium", () => {
  test.skip(!poppler, "pdftotext absent (paquet poppler-utils) : feuilles imprimées non vérifiées");

  /** The print page printed by Chromium itself, one text per sheet. */
  async function feuilles(page: Page, description: Description, numeroter: boolean): Promise<string[]> {
    const html = await page.evaluate(
      ({ d, numeroter }) =>
        (window as unknown as Fenetre).zivaroDocuments.pageImpression(d, { numeroterPages: numeroter }),
      { d: description, numeroter },
    );
    await page.setContent(html);
    const pdf = join(mkdtempSync(join(tmpdir(), "zivaro-impression-")), "page.pdf");
    writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true }));
    const pages = Number(/^Pages:\s+(\d+)/m.exec(execFileSync("pdfinfo", [pdf], { encoding: "utf8" }))![1]);
    return Array.from({ length: pages }, (_, i) =>
      execFileSync("pdftotext", ["-f", String(i + 1), "-l", String(i + 1), pdf, "-"], { encoding: "utf8" }).replace(
        /\s+/g,
        " ",
      ),
    );
  }

  test("sous sa propre politique, la page montre logo, signature et cachet et ne charge rien d'autre", async ({
    page,
  }) => {
    const carre =
      "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==";
    const d = liste(2, "portrait");
    const html = await page.evaluate((d) => (window as unknown as Fenetre).zivaroDocuments.pageImpression(d), {
      ...d,
      structure: {
        ...d.structure,
        afficherLogo: true,
        logoDataUrl: carre,
        apposerSignature: true,
        signatureDataUrl: carre,
        apposerCachet: true,
        cachetDataUrl: carre,
      },
    });
    const violations: string[] = [];
    page.on("console", (m) => {
      if (m.text().includes("Content Security Policy")) violations.push(m.text());
    });
    await page.setContent(html);
    const etat = await page.evaluate(async () => {
      const refus = new Promise<string>((r) =>
        document.addEventListener("securitypolicyviolation", (e) => r(e.blockedURI), { once: true }),
      );
      const images = [...document.images].map((i) => i.complete && i.naturalWidth > 0);
      const distante = document.createElement("img");
      distante.src = "http://127.0.0.1:9/y.png";
      document.body.append(distante);
      return { images, refusee: await refus };
    });
    expect(etat).toEqual({ images: [true, true, true], refusee: "http://127.0.0.1:9/y.png" });
    expect(violations.filter((v) => !v.includes("127.0.0.1:9"))).toEqual([]);
  });

  test("le moteur numérote les feuilles : « Page N / M » une fois sur chacune", async ({ page }) => {
    expect(
      await page.evaluate(() => (window as unknown as Fenetre).zivaroDocuments.pagesNumerotablesALImpression()),
    ).toBe(true);
    for (const [orientation, format] of [
      ["portrait", "A4 Portrait"],
      ["landscape", "A4 Paysage"],
    ] as const) {
      const textes = await feuilles(page, liste(80, orientation), true);
      expect(textes.length).toBeGreaterThanOrEqual(2);
      textes.forEach((texte, i) => {
        expect(texte.match(/Page \d+ \/ \d+/g)).toEqual([`Page ${i + 1} / ${textes.length}`]);
        expect(texte).toContain(`${format} · Page ${i + 1} / ${textes.length}`);
        // The header row repeats on every sheet that holds rows.
        if (texte.includes("Client ")) expect(texte).toContain("Repère Client Projet Montant");
      });
    }
  });

  test("sans numérotation par le moteur, le pied de la page dit « Page 1 / 1 » une seule fois", async ({ page }) => {
    const textes = await feuilles(page, liste(80, "portrait"), false);
    expect(textes.length).toBeGreaterThanOrEqual(2);
    expect(textes.join(" ").match(/Page \d+ \/ \d+/g)).toEqual(["Page 1 / 1"]);
  });

  test("une ligne plus haute qu'une feuille est imprimée entière sur plusieurs feuilles", async ({ page }) => {
    const mots = Array.from({ length: 1000 }, (_, i) => `m${String(i).padStart(4, "0")}`);
    const textes = await feuilles(page, liste(0, "portrait", { lignes: [["A", mots.join(" "), "B", "C"]] }), true);
    expect(textes.length).toBeGreaterThanOrEqual(2);
    expect(textes.join(" ").match(/m\d{4}/g)).toEqual(mots);
  });
});

test.describe("écrivain PDF chargé à la demande", () => {
  test("l'impression hors Android ne le charge pas ; le premier PDF le charge, une seule fois", async ({ page }) => {
    const charges: string[] = [];
    page.on("request", (r) => {
      if (/\/(pdfmake|vfs_fonts)-[^/]+\.js$/.test(r.url())) charges.push(r.url());
    });
    const impression = await page.evaluate(
      (d) => (window as unknown as Fenetre).zivaroDocuments.imprimerA4(d),
      liste(3, "landscape"),
    );
    expect(impression).toEqual({ ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." });
    expect(charges).toEqual([]);

    const produire = () =>
      page.evaluate((d) => (window as unknown as Fenetre).zivaroDocuments.produirePdf(d), liste(3, "portrait"));
    expect(
      Buffer.from(await produire(), "base64")
        .subarray(0, 5)
        .toString(),
    ).toBe("%PDF-");
    expect(charges).toHaveLength(2);
    await produire();
    expect(charges).toHaveLength(2);
  });
});

test.describe("mots trop longs pour leur cellule", () => {
  test.skip(!poppler, "pdftotext absent (paquet poppler-utils) : texte du PDF non vérifié");

  test("une fiche de 100 000 caractères sans espace donne son PDF, chaque caractère à sa place", async ({ page }) => {
    test.setTimeout(120_000);
    const mot = Array.from({ length: 100_000 }, (_, i) => "abcdefghij"[i % 10]).join("");
    const description = liste(0, "portrait", { entetes: ["Rubrique", "Information"], lignes: [["Note", mot]] });
    const base64 = await page.evaluate(
      (d) => (window as unknown as Fenetre).zivaroDocuments.produirePdf(d),
      description,
    );
    const pdf = join(mkdtempSync(join(tmpdir(), "zivaro-mot-long-")), "fiche.pdf");
    writeFileSync(pdf, Buffer.from(base64, "base64"));
    // The table's header and the footer repeat on every page the cell runs over.
    const texte = execFileSync("pdftotext", ["-raw", pdf, "-"], { encoding: "utf8", maxBuffer: 1 << 24 })
      .replace(/[\s\u200B]/g, "")
      .replace(/A4Portrait·Page\d+sur\d+(RubriqueInformation)?/g, "");
    expect(texte.includes(mot), "chaque caractère du mot, dans l'ordre").toBe(true);
  });
});
