import { readFile } from "node:fs/promises";
import { expect, test } from "@playwright/test";

type Hote = typeof import("../../interface/hote");

test.beforeEach(async ({ page }) => {
  await page.goto("/harnais/fichiers.html");
  await expect(page.locator("body[data-pret=oui]")).toBeAttached();
});

test("un CSV se télécharge dans un navigateur ordinaire sous son nom nu", async ({ page }) => {
  const nom = "clients-01-02-2025.csv";
  const contenu = "nom;ville\r\nAma Kouassi;Brazzaville\r\nÉlodie Ngoma;Pointe-Noire\r\n";
  const [telechargement, resultat] = await Promise.all([
    page.waitForEvent("download"),
    page.evaluate(
      ({ nom, contenu }) => {
        const h = (window as unknown as { zivaroHote: Hote }).zivaroHote;
        return h.enregistrerFichier(nom, "text/csv;charset=utf-8", h.texteVersBase64(contenu));
      },
      { nom, contenu },
    ),
  ]);
  expect(resultat).toEqual({ ok: true, chemin: nom, message: "Fichier « clients-01-02-2025.csv » téléchargé." });
  expect(telechargement.suggestedFilename()).toBe(nom);
  expect(await readFile(await telechargement.path(), "utf8")).toBe(contenu);
});

test("un contenu illisible n'est pas téléchargé et le message le dit", async ({ page }) => {
  let telecharges = 0;
  page.on("download", () => telecharges++);
  const resultat = await page.evaluate(() =>
    (window as unknown as { zivaroHote: Hote }).zivaroHote.enregistrerFichier("x.csv", "text/csv", "QU-D"),
  );
  expect(resultat.ok).toBe(false);
  expect(resultat.message).toMatch(/^Échec du téléchargement : .+/);
  expect(telecharges).toBe(0);
});

test("WhatsApp s'ouvre dans un nouvel onglet sans lien vers la page", async ({ page, context }) => {
  await context.route("https://wa.me/**", (route) =>
    route.fulfill({
      contentType: "text/html",
      body: "<p>wa</p><script>document.title = String(window.opener)</script>",
    }),
  );
  const [onglet, resultat] = await Promise.all([
    context.waitForEvent("page"),
    page.evaluate(() =>
      (window as unknown as { zivaroHote: Hote }).zivaroHote.ouvrirWhatsApp("Devis n°1 & acompte", "+242 06 111 22 33"),
    ),
  ]);
  const url = "https://wa.me/242061112233?text=Devis%20n%C2%B01%20%26%20acompte";
  expect(resultat).toEqual({
    ok: true,
    url,
    message: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.",
  });
  await onglet.waitForLoadState();
  expect(onglet.url()).toBe(url);
  await expect(onglet).toHaveTitle("null");
});
