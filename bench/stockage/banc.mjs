// Drives the benchmark page in Debian's Chromium and prints the figures.
import { loadavg } from "node:os";
import { lancerChromium } from "../outils/chromium.mjs";
import { ouvrirHarnais } from "../outils/harnais.mjs";

const racine = process.argv[2];

function rang(valeurs, p) {
  const tries = [...valeurs].sort((a, b) => a - b);
  return tries[Math.min(tries.length - 1, Math.ceil((p / 100) * tries.length) - 1)];
}
const ms = (v) => `${v.toFixed(v < 10 ? 2 : 0)} ms`;

const navigateur = await lancerChromium(racine);
try {
  const page = await navigateur.newPage();
  // The pages are served from the build folder by request interception: no server to start.
  await ouvrirHarnais(page, racine, "bench-stockage.html");
  const banc = (nom, ...args) => page.evaluate(({ nom, args }) => window.zivaroBanc[nom](...args), { nom, args });

  console.log(
    `stockage — Chromium ${navigateur.version()}, IndexedDB réelle, charge machine ${loadavg()[0].toFixed(1)}`,
  );

  const durees = await banc("mesurerEnregistrements", 5000, 200);
  console.log(
    `enregistrerFiche, table de 5000 fiches, 200 enregistrements : médiane ${ms(rang(durees, 50))}, p95 ${ms(rang(durees, 95))} (objectif : médiane < 5 ms)`,
  );

  console.log(
    `supprimerFiches de 1000 identifiants, table de 5000 fiches : ${ms(await banc("mesurerSuppression", 5000, 1000))}`,
  );

  const lecture = await banc("mesurerLectureTables", 5000);
  console.log(`lecture des 5 tables de 5000 fiches (${lecture.fiches} fiches) : ${ms(lecture.duree)}`);

  page.setDefaultTimeout(300_000);
  await banc("preparerJournal", 100_000);
  const verification = await banc("mesurerVerification");
  console.log(
    `verifierJournal, ${verification.total} entrées, lecture comprise : ${ms(verification.totale)}, chaîne ${verification.intact ? "intacte" : "ROMPUE"} (objectif : < 2000 ms)`,
  );
  console.log(
    `  à part : lecture seule du journal ${ms(verification.lecture)}, empreintes seules ${ms(verification.empreintes)}`,
  );
} finally {
  await navigateur.close();
}
