// Fills a journal of 100 000 entries and prints, per engine, the median time of each
// bare read route and of the verification, with its ratio to the fastest bare read.
import { mkdtempSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { PiloteBureau } from "../../e2e/outils/webdriver.mjs";
import { lancerChromium } from "../outils/chromium.mjs";
import { ouvrirHarnais } from "../outils/harnais.mjs";

const racine = process.argv[2];
const nombre = Number(process.argv[3] ?? 100_000);
const tours = Number(process.argv[4] ?? 3);
const moteurs = process.argv[5] ? [process.argv[5]] : ["bureau", "chromium"];
const ms = (v) => `${v.toFixed(0)} ms`;

function imprimer(moteur, m) {
  console.log(
    `journal de ${nombre} entrées — ${moteur}, médianes de ${tours} tours, charge machine ${loadavg()[0].toFixed(1)}`,
  );
  for (const [route, duree] of Object.entries(m.lectures)) console.log(`  lecture nue, ${route} : ${ms(duree)}`);
  const [route, plusRapide] = Object.entries(m.lectures).sort((a, b) => a[1] - b[1])[0];
  console.log(
    `  verifierJournal : ${ms(m.verification)}, soit ${(m.verification / plusRapide).toFixed(2)} × la lecture nue la plus rapide (${route}) (objectif : ≤ 1,2) ; ${m.progres} étapes de progression ; ${m.resultat}`,
  );
  console.log(
    `  à part, sur les entrées déjà lues : empreintes ${ms(m.empreintes)}, tri et parcours des maillons ${ms(m.triEtParcours)}`,
  );
}

async function chromium() {
  const navigateur = await lancerChromium(racine);
  try {
    const page = await navigateur.newPage();
    page.setDefaultTimeout(900_000);
    await ouvrirHarnais(page, racine, "bench-journal.html");
    await page.evaluate((n) => window.zivaroBancJournal.preparer(n), nombre);
    imprimer(
      `Chromium ${navigateur.version()}`,
      await page.evaluate((t) => window.zivaroBancJournal.mesurer(t), tours),
    );
  } finally {
    await navigateur.close();
  }
}

async function bureau() {
  const maison = mkdtempSync(join(tmpdir(), "zivaro-banc-journal-"));
  const env = { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "donnees") };
  const pilote = await PiloteBureau.demarrer({ binaire: join(racine, "build/bin/zivaro-orbelle"), env });
  try {
    const session = await pilote.ouvrirSession();
    await session.appel("POST", "/timeouts", { script: 900_000 });
    await session.aller("zivaro://orbelle/index.html");
    // The application's page exposes no test entry: the bundle runs in its origin, on its database.
    const bundle = await readFile(join(racine, "build/banc-bureau/bench-journal.js"), "utf8");
    await session.executer(`${bundle}\nreturn true;`);
    const verifier = (r) => {
      if (r && r.exception) throw new Error(r.exception);
      return r;
    };
    verifier(await session.executer(`await window.zivaroBancJournal.preparer(arguments[0]); return true;`, nombre));
    const m = verifier(await session.executer(`return await window.zivaroBancJournal.mesurer(arguments[0]);`, tours));
    const version = await session.executer(`return navigator.userAgent;`);
    imprimer(`fenêtre de bureau (WebKitGTK, ${version.match(/AppleWebKit\/[\d.]+/)?.[0] ?? "?"})`, m);
    await session.fermer();
  } finally {
    pilote.arreter();
  }
}

if (moteurs.includes("bureau")) await bureau();
if (moteurs.includes("chromium")) await chromium();
