// Sizes of the .deb, of what it installs and of its executable beside the source build's
// (build/bin, with its debug information, and the same once stripped); the Linux and
// Windows executables and packages side by side, against their goals; then the start-up
// of both executables, alternated, each timed from the spawn to the first bridge call and
// to the first face painted (--mesurer-demarrage), medians of 5 after one launch each.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, statSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { lancer, mediane } from "../outils/lancement.mjs";

const racine = new URL("../..", import.meta.url).pathname;
const deb = join(
  racine,
  "build-paquet",
  readdirSync(join(racine, "build-paquet")).find((n) => n.endsWith(".deb")),
);
const installe = mkdtempSync(join(tmpdir(), "zivaro-banc-paquet-"));
execFileSync("dpkg", ["-x", deb, installe]);
const paquet = join(installe, "usr/bin/zivaro-orbelle");
const source = join(racine, "build/bin/zivaro-orbelle");
const sourceEpuree = join(installe, "source-epuree");
execFileSync("strip", ["-o", sourceEpuree, source]);

const maison = mkdtempSync(join(tmpdir(), "zivaro-banc-paquet-maison-"));
const env = { ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "donnees"), XDG_DOCUMENTS_DIR: "" };
const taille = (chemin) => statSync(chemin).size;
const ko = (octets) => `${(octets / 1024).toFixed(0)} Kio`;
const s = (ms) => `${(ms / 1000).toFixed(3)} s`;

const installee = Number(execFileSync("dpkg-deb", ["-f", deb, "Installed-Size"], { encoding: "utf8" }));
const deballee = Number(execFileSync("du", ["-sb", join(installe, "usr")], { encoding: "utf8" }).split("\t")[0]);
console.log(`paquet ${deb.slice(racine.length)} : ${ko(taille(deb))} (${taille(deb)} octets)`);
console.log(`taille installée : ${installee} Kio déclarés (Installed-Size), ${ko(deballee)} de fichiers déballés`);
console.log(
  `exécutable : paquet ${ko(taille(paquet))} ; construction source ${ko(taille(source))}, ` +
    `${ko(taille(sourceEpuree))} sans ses informations de débogage`,
);
console.log(`exécutable installé, épuré : ${(taille(paquet) / 1e6).toFixed(2)} Mo (objectif ≤ 2 Mo)`);

// What each platform's user downloads and runs: the .deb and the installer, the program
// as installed (stripped on both), and beside it on Windows WebView2's loader.
const Mo = (octets) => `${(octets / 1e6).toFixed(2)} Mo`;
const dossierWindows = join(racine, "build-windows/installeur");
const installeurs = existsSync(dossierWindows)
  ? readdirSync(dossierWindows).filter((n) => n.endsWith("-installation.exe"))
  : [];
console.log("== Linux et Windows côte à côte ==");
if (installeurs.length === 1) {
  const exe = join(dossierWindows, "contenu/zivaro-orbelle.exe");
  const chargeur = join(dossierWindows, "contenu/WebView2Loader.dll");
  const installeur = join(dossierWindows, installeurs[0]);
  console.log(
    `exécutable installé (objectif Windows ≤ 3 Mo) : Linux ${Mo(taille(paquet))} ; ` +
      `Windows ${Mo(taille(exe))} + WebView2Loader.dll ${Mo(taille(chargeur))}`,
  );
  console.log(
    `paquet à télécharger (objectif Windows ≤ 4 Mo) : Linux .deb ${Mo(taille(deb))} ; ` +
      `Windows installeur ${Mo(taille(installeur))}`,
  );
} else {
  console.log(`exécutable installé : Linux ${Mo(taille(paquet))} ; Windows : pas d'installeur (SDK WebView2 absent)`);
}

const chargeDebut = loadavg()[0];
const mesures = { paquet: { pont: [], ecran: [] }, source: { pont: [], ecran: [] } };
const executables = { paquet, source };
for (const chemin of Object.values(executables)) await lancer(chemin, ["--mesurer-demarrage"], env);
for (let i = 0; i < 5; i++) {
  for (const [nom, chemin] of Object.entries(executables)) {
    const m = await lancer(chemin, ["--mesurer-demarrage"], env);
    mesures[nom].pont.push(m.pont);
    mesures[nom].ecran.push(m.ecran);
  }
}
for (const [etape, libelle] of [
  ["pont", "premier appel du pont"],
  ["ecran", "premier écran peint"],
]) {
  const [p, src] = [mediane(mesures.paquet[etape]), mediane(mesures.source[etape])];
  console.log(
    `démarrage jusqu'au ${libelle} (médiane de 5) : paquet ${s(p)}, source ${s(src)}, rapport ${(p / src).toFixed(2)}` +
      `  [paquet ${mesures.paquet[etape].join(", ")} ms ; source ${mesures.source[etape].join(", ")} ms]`,
  );
}
console.log(`charge moyenne sur 1 min : ${chargeDebut.toFixed(2)} au début, ${loadavg()[0].toFixed(2)} à la fin`);
