// Drives the set-up and lock harness page in Debian's Chromium and prints the
// PBKDF2 figures, median of 5 runs each.
import { loadavg } from "node:os";
import { lancerChromium } from "../outils/chromium.mjs";
import { ouvrirHarnais } from "../outils/harnais.mjs";

const racine = process.argv[2];
const ITERATIONS = 600000;
const ESSAIS = 5;

const mediane = (valeurs) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];
const ms = (v) => `${v.toFixed(0)} ms`;

const navigateur = await lancerChromium(racine);
try {
  const page = await navigateur.newPage();
  await ouvrirHarnais(page, racine, "securite.html");
  page.setDefaultTimeout(120_000);

  console.log(
    `PIN — Chromium ${navigateur.version()}, PBKDF2-HMAC-SHA-256 ${ITERATIONS} itérations, charge machine ${loadavg()[0].toFixed(1)}`,
  );
  const mesures = { webCrypto: [], script: [], scriptSynchrone: [], deriverSecretHex: [] };
  for (let i = 0; i < ESSAIS; i++) {
    const r = await page.evaluate((n) => window.zivaroSecurite.chronometrer(n), ITERATIONS);
    for (const cle of Object.keys(mesures)) mesures[cle].push(r[cle]);
  }
  const webCrypto = mediane(mesures.webCrypto);
  const script = mediane(mesures.script);
  const synchrone = mediane(mesures.scriptSynchrone);
  const derivation = mediane(mesures.deriverSecretHex);
  console.log(`WebCrypto seul : médiane ${ms(webCrypto)}`);
  console.log(`@noble/hashes synchrone (bloque la page) : médiane ${ms(synchrone)}`);
  console.log(
    `@noble/hashes asynchrone, repli de deriverSecretHex sans crypto.subtle : médiane ${ms(script)} (${(script / synchrone).toFixed(2)} × le synchrone ; objectif ≤ 1,2 ×)`,
  );
  console.log(
    `deriverSecretHex (contexte sûr, donc WebCrypto) : médiane ${ms(derivation)} (${(derivation / webCrypto).toFixed(2)} × WebCrypto ; objectif ≤ 1,2 ×)`,
  );
} finally {
  await navigateur.close();
}
