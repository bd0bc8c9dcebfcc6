// A CSV file of `nombre` projects imported into the projects register of the built
// application (interface/dist), each row a store save with its journal line, first into an
// empty register and then into one already holding the first file's rows.
import { lancerChromium } from "../outils/chromium.mjs";
import { servirInterface } from "../outils/interface.mjs";

const racine = process.argv[2];
const nombre = Number(process.argv[3]);
const ORIGINE = "http://127.0.0.1:47398";
const ms = (v) => `${v.toFixed(0)} ms`;

function fichierCsv(n) {
  const lignes = ["nom_client;intitule_projet;quantite;prix_unitaire;montant_verse;notes"];
  for (let i = 0; i < n; i++)
    lignes.push(`Clinique Espoir ${i};"Site vitrine; chatbot";${(i % 4) + 1};50 000;25000;Ligne ${i}`);
  return Buffer.from("\uFEFF" + lignes.join("\r\n"));
}

const navigateur = await lancerChromium(racine);
try {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  await servirInterface(page, racine, ORIGINE);
  await page.goto(`${ORIGINE}/`);
  await page.locator("#champ-pin").fill("123456");
  await page.locator("#champ-pin-confirmation").fill("123456");
  await page.locator("#bouton-creer-proprietaire").click();
  await page.locator("#bouton-cle-conservee").click();
  await page
    .locator(".zivaro-acces-module")
    .filter({ hasText: /Projets/ })
    .click();
  const fichier = { name: "projets.csv", mimeType: "text/csv", buffer: fichierCsv(nombre) };
  console.log(`import CSV — registre des projets, bureau 1280×800, fichier de ${nombre} lignes`);
  for (const [rang, etat] of [
    [1, "registre vide"],
    [2, `registre de ${nombre} fiches`],
  ]) {
    const t0 = performance.now();
    await page.getByTestId("import-csv").setInputFiles(fichier);
    await page.getByText(`${nombre} ligne(s) importée(s) depuis le fichier CSV.`).waitFor({ timeout: 600_000 });
    await page.locator("tbody tr[data-ligne]").first().waitFor();
    const duree = performance.now() - t0;
    console.log(
      `  import ${rang} (${etat}) : ${ms(duree)}, soit ${(duree / nombre).toFixed(2)} ms par ligne, liste rechargée comprise`,
    );
    // The next import's message must be a new one.
    await page
      .getByRole("status")
      .getByRole("button", { name: "Fermer" })
      .click()
      .catch(() => undefined);
  }
} finally {
  await navigateur.close();
}
