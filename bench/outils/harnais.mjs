// The test pages of build/harnais handed to a Playwright page by request interception:
// no server to start, and the loopback origin is a secure context.
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const ORIGINE = "http://127.0.0.1:47398";
const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
};

/** Opens the harness page `nom` (e.g. "liste.html") and waits until it says it is ready. */
export async function ouvrirHarnais(page, racine, nom) {
  const dossier = join(racine, "build/harnais");
  await page.route(`${ORIGINE}/harnais/**`, async (route) => {
    const chemin = normalize(join(dossier, new URL(route.request().url()).pathname.slice("/harnais/".length)));
    if (!chemin.startsWith(dossier)) return route.fulfill({ status: 404 });
    try {
      await route.fulfill({
        body: await readFile(chemin),
        contentType: TYPES[extname(chemin)] ?? "application/octet-stream",
      });
    } catch {
      await route.fulfill({ status: 404 });
    }
  });
  await page.goto(`${ORIGINE}/harnais/${nom}`);
  await page.locator("body[data-pret=oui]").waitFor({ state: "attached" });
}
