// Desktop host figures: cold start to the first bridge call (median of 5), bridge round
// trip (median and p95 of 1000 calls), answer time of the largest asset.
import { mkdtempSync, readdirSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { PiloteBureau } from "../../e2e/outils/webdriver.mjs";

const racine = new URL("../..", import.meta.url).pathname;
const binaire = join(racine, "build/bin/zivaro-orbelle");
const maison = mkdtempSync(join(tmpdir(), "zivaro-bench-"));
const env = { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "donnees") };

const quantile = (valeurs, q) => {
  const triees = [...valeurs].sort((a, b) => a - b);
  return triees[Math.min(triees.length - 1, Math.floor(q * triees.length))];
};
const ms = (v) => `${v.toFixed(3)} ms`;

function plusGrosAsset() {
  const dist = join(racine, "interface/dist");
  const fichiers = [];
  const parcourir = (d) =>
    readdirSync(d).forEach((n) =>
      statSync(join(d, n)).isDirectory() ? parcourir(join(d, n)) : fichiers.push(join(d, n)),
    );
  parcourir(dist);
  const plus = fichiers.sort((a, b) => statSync(b).size - statSync(a).size)[0];
  return { chemin: "/" + relative(dist, plus), taille: statSync(plus).size };
}

const pilote = await PiloteBureau.demarrer({ binaire, env });
try {
  const demarrages = [];
  for (let i = 0; i < 5; i++) {
    const t0 = Date.now();
    const session = await pilote.ouvrirSession();
    await session.aller("zivaro://orbelle/index.html");
    const t1 = await session.executer(
      `await window.__ZIVARO_HOTE__.invoke("etat_serveur_wifi", {}).catch(() => null); return Date.now();`,
    );
    demarrages.push(t1 - t0);
    if (i < 4) await session.fermer();
    else {
      // The page clock is coarse (about 1 ms): time batches of 10 calls, 100 batches.
      const allers = await session.executer(`
        const h = window.__ZIVARO_HOTE__, durees = [];
        for (let lot = 0; lot < 100; lot++) {
          const t = performance.now();
          for (let i = 0; i < 10; i++) await h.invoke("etat_serveur_wifi", {}).catch(() => null);
          durees.push((performance.now() - t) / 10);
        }
        return durees;`);
      const asset = plusGrosAsset();
      const reponses = await session.executer(
        `const durees = [];
         for (let i = 0; i < 30; i++) {
           const t = performance.now();
           await (await fetch(arguments[0], { cache: "no-store" })).arrayBuffer();
           durees.push(performance.now() - t);
         }
         return durees;`,
        asset.chemin,
      );
      console.log(
        `démarrage à froid jusqu'au premier appel du pont, session WebDriver comprise (médiane de 5) : ${ms(quantile(demarrages, 0.5))}`,
      );
      console.log(
        `aller-retour du pont (1000 appels, par lots de 10) : médiane ${ms(quantile(allers, 0.5))}, p95 ${ms(quantile(allers, 0.95))}`,
      );
      console.log(
        `réponse du plus gros asset ${asset.chemin} (${asset.taille} octets, 30 requêtes) : médiane ${ms(quantile(reponses, 0.5))}`,
      );
      await session.fermer();
    }
  }
} finally {
  pilote.arreter();
}
