// Medians of 5 plain launches (no WebDriver), each timed from the spawn: the floor's one
// message-handler call, the host's first bridge call and its lock screen painted; then
// scripts/run to the window mapped. A fresh data folder holds one owner account, made
// beforehand through WebKitWebDriver, so that the lock screen is the first face.
import { execFile, spawn } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { PiloteBureau, attendre, installerProprietaire } from "../../e2e/outils/webdriver.mjs";
import { lancer as lancerAvec, mediane } from "../outils/lancement.mjs";

const racine = new URL("../..", import.meta.url).pathname;
const hote = join(racine, "build/bin/zivaro-orbelle");
const plancher = join(racine, "build/bin/zivaro_banc_fenetre_nue");
const maison = mkdtempSync(join(tmpdir(), "zivaro-demarrage-"));
const env = { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "donnees"), XDG_DOCUMENTS_DIR: "" };
const executer = promisify(execFile);
const lancer = (programme, args) => lancerAvec(programme, args, env);
const s = (ms) => `${(ms / 1000).toFixed(3)} s`;

async function creerProprietaire() {
  const pilote = await PiloteBureau.demarrer({ binaire: hote, env });
  try {
    const session = await pilote.ouvrirSession();
    await installerProprietaire(session, "123456");
    await session.fermer();
  } finally {
    pilote.arreter();
  }
}

async function fenetreVisible() {
  try {
    const { stdout } = await executer("xwininfo", ["-name", "ZIVARO Orbelle Pro"]);
    return stdout.includes("IsViewable");
  } catch {
    return false;
  }
}

// scripts/run on the built tree, from the spawn to the window mapped.
async function scriptRun() {
  const t0 = Date.now();
  const p = spawn(join(racine, "scripts/run"), [], { env, stdio: ["ignore", "ignore", "inherit"] });
  await attendre(fenetreVisible, 30000, "la fenêtre de scripts/run n'apparaît pas");
  const duree = Date.now() - t0;
  const fin = new Promise((r) => p.on("exit", r));
  p.kill();
  await fin;
  await attendre(async () => !(await fenetreVisible()), 10000, "la fenêtre reste ouverte");
  return duree;
}

// Other work on the machine moves these figures a lot: the load is printed beside them.
const chargeDebut = loadavg()[0];
await creerProprietaire();
// One launch of each first, not counted: it brings the libraries and the data into the page cache.
await lancer(plancher, []);
await lancer(hote, ["--mesurer-demarrage"]);
await scriptRun();

const sol = [],
  pont = [],
  ecran = [],
  run = [];
for (let i = 0; i < 5; i++) {
  sol.push((await lancer(plancher, [])).pont);
  const m = await lancer(hote, ["--mesurer-demarrage"]);
  pont.push(m.pont);
  ecran.push(m.ecran);
  run.push(await scriptRun());
}

const [mSol, mPont, mEcran, mRun] = [sol, pont, ecran, run].map(mediane);
console.log(`plancher, fenêtre WebKitGTK nue jusqu'à son appel (médiane de 5) : ${s(mSol)}  [${sol.join(", ")} ms]`);
console.log(`hôte, premier appel du pont (médiane de 5) : ${s(mPont)}  [${pont.join(", ")} ms]`);
console.log(`hôte, écran de verrouillage peint (médiane de 5) : ${s(mEcran)}  [${ecran.join(", ")} ms]`);
console.log(`rapport premier appel / plancher : ${(mPont / mSol).toFixed(2)} (objectif ≤ 1,15)`);
console.log(`écran peint après le premier appel : ${s(mEcran - mPont)} (objectif ≤ 0,300 s)`);
console.log(
  `scripts/run jusqu'à la fenêtre affichée (médiane de 5) : ${s(mRun)}  [${run.join(", ")} ms] (objectif < 1 s)`,
);
console.log(`charge moyenne sur 1 min : ${chargeDebut.toFixed(2)} au début, ${loadavg()[0].toFixed(2)} à la fin`);
