// The main chunk with and without the PDF writer's chunks (Brotli, the asset table's
// quality), then in Chromium: the first PDF of a fresh page (the writer and its fonts
// loaded on the way) and the median of warm PDFs of a landscape list.
import { readFileSync, readdirSync } from "node:fs";
import { loadavg } from "node:os";
import { join } from "node:path";
import { brotliCompressSync, constants } from "node:zlib";
import STRUCTURE from "../../interface/documents/essais/structureExemple.json" with { type: "json" };
import { lancerChromium } from "../outils/chromium.mjs";
import { ouvrirHarnais } from "../outils/harnais.mjs";

const racine = process.argv[2];
const lignes = Number(process.argv[3] ?? 500);
const tours = 5;
const ko = (n) => `${(n / 1024).toFixed(1)} Ko`;
const ms = (v) => `${v.toFixed(0)} ms`;
const brotli = (chemin) =>
  brotliCompressSync(readFileSync(chemin), { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

function tailles() {
  const dist = join(racine, "interface/dist");
  const principal = /<script[^>]+src="\/?(assets\/[^"]+\.js)"/.exec(readFileSync(join(dist, "index.html"), "utf8"))[1];
  const taillePrincipal = brotli(join(dist, principal));
  // The writer's chunks of the interface once a screen uses it, else those of the test pages.
  const chercher = (dossier) =>
    readdirSync(dossier)
      .filter((nom) => /^(pdfmake|vfs_fonts)-.*\.js$/.test(nom))
      .map((nom) => join(dossier, nom));
  let blocs = chercher(join(dist, "assets"));
  const source = blocs.length > 0 ? "interface" : "pages de test";
  if (blocs.length === 0) blocs = chercher(join(racine, "build/harnais/assets"));
  const tailleBlocs = blocs.map((chemin) => [chemin.split("/").pop(), brotli(chemin)]);
  const totalPdf = tailleBlocs.reduce((s, [, t]) => s + t, 0);
  console.log(`bloc principal ${principal} : ${ko(taillePrincipal)} Brotli (objectif < 60 Ko)`);
  for (const [nom, t] of tailleBlocs) console.log(`  bloc différé ${nom} (${source}) : ${ko(t)} Brotli`);
  console.log(`  bloc principal avec l'écrivain PDF et ses polices : ${ko(taillePrincipal + totalPdf)} Brotli`);
}

/** A landscape list as the list view makes it: 9 columns, formatted amounts, a totals row. */
function liste(n) {
  const clients = [
    "Clinique Médicale Espoir",
    "Pharmacie de la Paix",
    "Association Jeunesse Active",
    "Boutique Élégance",
  ];
  const statuts = ["Devis envoyé", "Acompte reçu — En dev", "Recette client", "Livré & Soldé"];
  const montant = (v) => `${v.toLocaleString("fr-FR").replace(/\s/g, " ")} FCFA`;
  return {
    titre: "Projets clients, devis, jalons",
    reference: "LST-2026-500",
    dateDocument: "14/12/2026",
    structure: STRUCTURE,
    entetes: ["N° projet", "Date", "Livraison", "Client", "Livrable", "Paiement", "Avancement", "Budget", "Reste"],
    lignes: Array.from({ length: n }, (_, i) => [
      `ORB-PRJ-${String(i + 1).padStart(4, "0")}`,
      `${String((i % 28) + 1).padStart(2, "0")}/11/2026`,
      `${String((i % 28) + 1).padStart(2, "0")}/12/2026`,
      clients[i % clients.length],
      `Site vitrine responsive et chatbot WhatsApp n°${i + 1}`,
      i % 2 ? "MTN Mobile Money" : "Virement bancaire",
      statuts[i % statuts.length],
      montant(250000 + i * 1000),
      montant(125000 + i * 500),
    ]),
    ligneTotaux: ["Total", "", "", "", "", "", "", montant(n * 250000), montant(n * 125000)],
    alignements: ["center", "center", "center", "left", "left", "left", "center", "right", "right"],
    densiteTableau: "normal",
    signable: true,
    orientation: "landscape",
    typeDocument: "liste",
  };
}

/** A record sheet whose note is one run of 100 000 characters without a space, as a phone may send. */
function ficheMotLong() {
  const base = liste(1);
  const mot = Array.from({ length: 100_000 }, (_, i) => "abcdefghij"[i % 10]).join("");
  return {
    ...base,
    titre: "Projet client",
    entetes: ["Rubrique", "Information"],
    lignes: [
      ["Client", "Clinique Médicale Espoir"],
      ["Note", mot],
    ],
    ligneTotaux: undefined,
    alignements: undefined,
    orientation: "portrait",
    typeDocument: "fiche",
  };
}

async function chromium() {
  const navigateur = await lancerChromium(racine);
  try {
    const ouvrir = async () => {
      const page = await navigateur.newPage();
      page.setDefaultTimeout(300_000);
      await ouvrirHarnais(page, racine, "documents.html");
      return page;
    };
    // Time of one PDF, by the page's own clock; the PDF itself stays in the page.
    const chronometrer = (page, description) =>
      page.evaluate(async (d) => {
        const debut = performance.now();
        const base64 = await window.zivaroDocuments.produirePdf(d);
        return { duree: performance.now() - debut, octets: Math.floor((base64.length * 3) / 4) };
      }, description);

    const description = liste(lignes);
    console.log(`Chromium ${navigateur.version()}, charge machine ${loadavg()[0].toFixed(1)}`);
    let page = await ouvrir();
    const petit = await chronometrer(page, liste(1));
    console.log(`  premier PDF (liste d'une ligne, écrivain et polices chargés au passage) : ${ms(petit.duree)}`);
    await page.close();
    page = await ouvrir();
    const premier = await chronometrer(page, description);
    console.log(`  premier PDF (liste de ${lignes} lignes en paysage, chargement compris) : ${ms(premier.duree)}`);
    const chauds = [];
    for (let i = 0; i < tours; i++) chauds.push((await chronometrer(page, description)).duree);
    console.log(
      `  PDF à chaud, liste de ${lignes} lignes × 9 colonnes + totaux en paysage : ${ms(mediane(chauds))} (médiane de ${tours} ; objectif < 1 s), ${ko(premier.octets)}`,
    );
    // The longest stretch the page could not answer input: the gap between two timer ticks.
    const motLong = await page.evaluate(async (d) => {
      let precedent = performance.now();
      let pire = 0;
      const minuterie = setInterval(() => {
        const t = performance.now();
        pire = Math.max(pire, t - precedent);
        precedent = t;
      }, 5);
      const debut = performance.now();
      const base64 = await window.zivaroDocuments.produirePdf(d);
      const duree = performance.now() - debut;
      clearInterval(minuterie);
      const pages = (atob(base64).match(/\/Type\s*\/Page\b/g) ?? []).length;
      return { duree, pire: Math.max(pire, performance.now() - precedent), pages };
    }, ficheMotLong());
    console.log(
      `  fiche PDF d'un enregistrement de 100 000 caractères sans espace : ${ms(motLong.duree)}, ${motLong.pages} pages (objectif < 2 s), plus longue attente de la page : ${ms(motLong.pire)}`,
    );
    await page.close();
  } finally {
    await navigateur.close();
  }
}

tailles();
await chromium();
