// Vite plugin: writes the static files of the asset table beside the bundle — the
// icons under /icones/, the logos under /medias/logos/, the icon set's licence under
// /licences/, and the favicons and application icons at the root.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import type { Plugin } from "vite";

const assets = new URL("../assets/", import.meta.url).pathname;
const dossiers = ["icones", "medias", "licences"];
const fichiersRacine = [
  "favicon.svg",
  "favicon.ico",
  "favicon-16x16.png",
  "favicon-32x32.png",
  "icon-192.png",
  "icon-256.png",
  "icon-512.png",
];

function fichiersSous(dossier: string): string[] {
  return readdirSync(dossier).flatMap((nom) => {
    const chemin = join(dossier, nom);
    return statSync(chemin).isDirectory() ? fichiersSous(chemin) : [chemin];
  });
}

export function assetsStatiques(): Plugin {
  return {
    name: "zivaro-assets-statiques",
    apply: "build",
    generateBundle() {
      const chemins = [
        ...fichiersRacine.map((nom) => join(assets, nom)),
        ...dossiers.flatMap((d) => fichiersSous(join(assets, d))),
      ];
      for (const chemin of chemins) {
        this.emitFile({ type: "asset", fileName: relative(assets, chemin), source: readFileSync(chemin) });
      }
    },
  };
}
