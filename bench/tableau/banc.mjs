// The dashboard's first paint (read, figures, cards and chart drawn) against the bare read
// of the five tables it needs, at 2 000 and 10 000 records per table: medians of ten, taken in turns.
import { loadavg } from "node:os";
import { lancerChromium } from "../outils/chromium.mjs";
import { ouvrirHarnais } from "../outils/harnais.mjs";

const racine = process.argv[2];
const ms = (v) => `${v.toFixed(0)} ms`;
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

const navigateur = await lancerChromium(racine);
try {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 900 } });
  page.setDefaultTimeout(600_000);
  await ouvrirHarnais(page, racine, "bench-tableau.html");
  const banc = (nom, ...args) => page.evaluate(([n, a]) => window.zivaroBancTableau[n](...a), [nom, args]);
  console.log(`Chromium ${navigateur.version()}, charge machine ${loadavg()[0].toFixed(1)}`);
  for (const nombre of [2000, 10000]) {
    await banc("remplir", nombre);
    // One of each first, so that neither pays for opening the base or compiling the code.
    await banc("lectureNue");
    await banc("premierAffichage");
    const lectures = [];
    const affichages = [];
    // Each goes first in turn: whichever follows the other finds the store's pages warm.
    for (let i = 0; i < 10; i++) {
      if (i % 2 === 0) lectures.push(await banc("lectureNue"));
      affichages.push(await banc("premierAffichage"));
      if (i % 2 === 1) lectures.push(await banc("lectureNue"));
    }
    const [lecture, affichage] = [mediane(lectures), mediane(affichages)];
    console.log(
      `${nombre} fiches par table (5 tables) : lecture nue ${ms(lecture)}, premier affichage du tableau de bord ${ms(affichage)} (rapport ${(affichage / lecture).toFixed(2)}, objectif ≤ 1,2)`,
    );
  }
} finally {
  await navigateur.close();
}
