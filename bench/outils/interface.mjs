// The built interface (interface/dist) and the test pages (build/harnais, under /harnais/)
// handed to a Playwright page or context by request interception on one origin: no server
// to start, the loopback origin is a secure context, and both share one IndexedDB.
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".woff2": "font/woff2",
};

export async function servirInterface(cible, racine, origine) {
  const dist = join(racine, "interface/dist");
  const harnais = join(racine, "build/harnais");
  await cible.route(`${origine}/**`, async (route) => {
    const chemin = new URL(route.request().url()).pathname;
    const [dossier, relatif] = chemin.startsWith("/harnais/")
      ? [harnais, chemin.slice("/harnais/".length)]
      : [dist, chemin === "/" ? "index.html" : chemin];
    const fichier = normalize(join(dossier, relatif));
    if (!fichier.startsWith(dossier)) return route.fulfill({ status: 404 });
    try {
      await route.fulfill({
        body: await readFile(fichier),
        contentType: TYPES[extname(fichier)] ?? "application/octet-stream",
      });
    } catch {
      await route.fulfill({ status: 404 });
    }
  });
}
