// Issuing a piece in a store of N (number, frozen copy and journal line in one transaction),
// a one-page invoice PDF cold and warm, one of 200 lines, and a search keystroke over N pieces.
import { loadavg } from "node:os";
import { lancerChromium } from "../outils/chromium.mjs";
import { ouvrirHarnais } from "../outils/harnais.mjs";

const racine = process.argv[2];
const nombre = Number(process.argv[3] ?? 10000);
const ms = (v) => `${v.toFixed(1)} ms`;
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

const navigateur = await lancerChromium(racine);
try {
  const page = await navigateur.newPage();
  page.setDefaultTimeout(600_000);
  await ouvrirHarnais(page, racine, "bench-pieces.html");
  const banc = (nom, ...args) => page.evaluate(([n, a]) => window.zivaroBancPieces[n](...a), [nom, args]);
  console.log(`Chromium ${navigateur.version()}, charge machine ${loadavg()[0].toFixed(1)}`);

  await banc("remplir", nombre);
  const emissions = await banc("emettre", 41);
  console.log(
    `émission parmi ${nombre} pièces : médiane ${ms(mediane(emissions))} (objectif < 20 ms), pire ${ms(Math.max(...emissions))}`,
  );

  const froid = await banc("pdf", 3);
  const chauds = [];
  for (let i = 0; i < 5; i++) chauds.push(await banc("pdf", 3));
  console.log(
    `PDF d'une facture d'une page : premier ${ms(froid)} (écrivain chargé), ensuite médiane ${ms(mediane(chauds))} (objectif < 300 ms)`,
  );
  const grands = [];
  for (let i = 0; i < 3; i++) grands.push(await banc("pdf", 200));
  console.log(`PDF d'une facture de 200 lignes : médiane ${ms(mediane(grands))} (objectif < 1,5 s)`);

  const { lecture, frappes } = await banc("rechercher", [
    "p",
    "ph",
    "pha",
    "phar",
    "pharm",
    "pharma",
    "fac-2026-00",
    "garage 12",
  ]);
  console.log(
    `liste de ${nombre + 41} pièces : lecture et suivi ${ms(lecture)} ; frappe de recherche médiane ${ms(mediane(frappes))} (objectif < 100 ms), pire ${ms(Math.max(...frappes))}`,
  );
} finally {
  await navigateur.close();
}
