// Drives the backup harness page in Debian's Chromium: fills the five tables with
// 2000 records each, then prints the time of each step of one export and one
// restore at 600000 iterations, median of 3 runs, and the file's size.
import { loadavg } from "node:os";
import { lancerChromium } from "../outils/chromium.mjs";
import { ouvrirHarnais } from "../outils/harnais.mjs";

const racine = process.argv[2];
const PAR_TABLE = 2000;
const ESSAIS = 3;
const ETAPES = [
  ["derivation", "dérivation PBKDF2 seule"],
  ["lecture", "lecture des 5 tables"],
  ["chiffrement", "chiffrement (dérivation comprise)"],
  ["texte", "texte JSON indenté"],
  ["base64", "base64 pour l'enregistrement"],
  ["dechiffrement", "lecture JSON et déchiffrement (dérivation comprise)"],
  ["ecriture", "restaurerBase"],
];

const mediane = (valeurs) => [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];

const navigateur = await lancerChromium(racine);
try {
  const page = await navigateur.newPage();
  await ouvrirHarnais(page, racine, "sauvegarde.html");
  page.setDefaultTimeout(300_000);
  await page.evaluate(async (n) => {
    await window.zivaroSauvegarde.reinitialiser();
    await window.zivaroSauvegarde.remplir(n);
  }, PAR_TABLE);

  console.log(
    `Sauvegarde — Chromium ${navigateur.version()}, ${5 * PAR_TABLE} fiches, PBKDF2 600000 itérations, charge machine ${loadavg()[0].toFixed(1)}`,
  );
  const mesures = [];
  for (let i = 0; i < ESSAIS; i++)
    mesures.push(await page.evaluate(() => window.zivaroSauvegarde.chronometrer("banc-phrase-2026")));
  for (const [cle, libelle] of ETAPES) console.log(`${libelle} : médiane ${mediane(mesures.map((m) => m[cle]))} ms`);
  const total = (m, cles) => cles.reduce((s, c) => s + m[c], 0);
  console.log(
    `export complet (lecture à base64) : médiane ${mediane(mesures.map((m) => total(m, ["lecture", "chiffrement", "texte", "base64"])))} ms`,
  );
  console.log(
    `restauration complète (déchiffrement et écriture) : médiane ${mediane(mesures.map((m) => total(m, ["dechiffrement", "ecriture"])))} ms`,
  );
  console.log(`taille du fichier : ${(mesures[0].octetsFichier / 1e6).toFixed(1)} Mo`);
} finally {
  await navigateur.close();
}
