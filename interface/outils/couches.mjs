// The interface's layers, lowest first: a file may import its own layer and those its
// layer lists, never one above. Test material (a layer's `essais/` folder, `*.test.ts`)
// follows the same order and stays out of the product: a product file imports neither
// it nor the packages only tests run on. `node outils/couches.mjs` checks every source file.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

export const COUCHES = {
  core: [],
  profil: ["core"],
  hote: ["core"],
  ui: ["core", "hote"],
  sync: ["core", "profil", "hote", "ui"],
  security: ["core", "profil", "hote", "ui", "sync"],
  documents: ["core", "profil", "hote", "ui", "sync"],
  workspace: ["core", "profil", "hote", "ui", "sync", "security", "documents"],
  lan: ["core", "profil", "hote", "ui", "sync", "security"],
  shell: ["core", "profil", "hote", "ui", "sync", "security", "documents", "workspace", "lan"],
};

const IMPORT =
  /(?:^|[\s;])(?:import|export)\s[^'"]*?from\s*["']([^"']+)["']|import\s*\(\s*["']([^"']+)["']\s*\)|^\s*import\s*["']([^"']+)["']/gm;

/** The layer a path (relative to the interface folder) belongs to, or null outside them. */
export function coucheDe(chemin) {
  const tete = chemin.split(/[\\/]/)[0];
  return Object.hasOwn(COUCHES, tete) ? tete : null;
}

// Packages the tests run on; the product ships none of them.
const PAQUETS_ESSAIS = /^(?:node:|vitest(?:\/|$)|fake-indexeddb(?:\/|$))/;

/** Whether a path (relative to the interface folder) is test material rather than product. */
export function estMaterielEssai(chemin) {
  return chemin.split(/[\\/]/).includes("essais") || /\.test(?:\.tsx?)?$/.test(chemin);
}

/**
 * Forbidden imports of one file: `{ de, vers, specificateur }` for each, `vers` being the
 * layer imported against the order, or "essais" for test material in a product file.
 */
export function importsInterdits(chemin, texte) {
  const de = coucheDe(chemin);
  if (!de) return [];
  const produit = !estMaterielEssai(chemin);
  const fautes = [];
  for (const m of texte.matchAll(IMPORT)) {
    const specificateur = m[1] ?? m[2] ?? m[3];
    if (!specificateur.startsWith(".")) {
      if (produit && PAQUETS_ESSAIS.test(specificateur)) fautes.push({ de, vers: "essais", specificateur });
      continue;
    }
    const cible = join(dirname(chemin), specificateur);
    if (cible.startsWith("..")) continue;
    const vers = coucheDe(cible);
    if (vers && vers !== de && !COUCHES[de].includes(vers)) fautes.push({ de, vers, specificateur });
    else if (produit && estMaterielEssai(cible)) fautes.push({ de, vers: "essais", specificateur });
  }
  return fautes;
}

function* sources(dossier) {
  for (const nom of readdirSync(dossier)) {
    const chemin = join(dossier, nom);
    if (statSync(chemin).isDirectory()) yield* sources(chemin);
    else if (/\.(ts|tsx)$/.test(nom)) yield chemin;
  }
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const racine = resolve(dirname(fileURLToPath(import.meta.url)), "..");
  let n = 0;
  for (const couche of Object.keys(COUCHES)) {
    let existe = true;
    try {
      statSync(join(racine, couche));
    } catch {
      existe = false;
    }
    if (!existe) continue;
    for (const fichier of sources(join(racine, couche))) {
      const chemin = relative(racine, fichier).split(sep).join("/");
      for (const f of importsInterdits(chemin, readFileSync(fichier, "utf8"))) {
        console.error(
          f.vers === "essais"
            ? `${chemin} : « ${f.specificateur} » est du matériel d'essai, hors du produit`
            : `${chemin} : « ${f.specificateur} » remonte de ${f.de} vers ${f.vers}`,
        );
        n++;
      }
    }
  }
  if (n) {
    console.error(`${n} import(s) à contre-sens des couches ou vers le matériel d'essai`);
    process.exit(1);
  }
}
