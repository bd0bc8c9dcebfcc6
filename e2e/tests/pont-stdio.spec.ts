import { expect, test } from "@playwright/test";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { HoteStdio } from "../outils/pont-stdio";

test("l'interface construite charge dans Chromium et fait un aller-retour réel avec l'hôte", async ({ page }) => {
  const maison = mkdtempSync(join(tmpdir(), "zivaro-stdio-"));
  const hote = new HoteStdio({ ...process.env, HOME: maison, XDG_DATA_HOME: join(maison, "donnees") });
  await hote.brancher(page);
  await page.goto("/");
  await expect(page).toHaveTitle("ZIVARO Orbelle Pro — Application hors ligne ZIVARO");
  // The interface started: its loading face or its first screen.
  await expect(page.locator("#root")).toContainText("ZIVARO Orbelle Pro");

  const r = await page.evaluate(async () => {
    const h = (window as unknown as { __ZIVARO_HOTE__: { invoke(c: string, a?: unknown): Promise<unknown> } })
      .__ZIVARO_HOTE__;
    const issue = (p: Promise<unknown>) =>
      p.then(
        (v) => ({ v }),
        (e: Error) => ({ e: e.message }),
      );
    return {
      ecrit: await issue(
        h.invoke("enregistrer_fichier_local", {
          dossierApp: "ZIVARO Orbelle Pro",
          nomFichier: "aller-retour.csv",
          contenuBase64: "Y29kZTtub20K",
          ouvrirApres: false,
        }),
      ),
      inconnue: await issue(h.invoke("commande_inexistante")),
    };
  });
  await hote.fermer();

  expect(r.inconnue).toEqual({ e: "Commande inconnue : commande_inexistante" });
  const chemin = (r.ecrit as { v: string }).v;
  expect(chemin).toBe(join(maison, "Documents", "ZIVARO Orbelle Pro", "aller-retour.csv"));
  expect(readFileSync(chemin, "utf8")).toBe("code;nom\n");
});
