import { expect, test } from "@playwright/test";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { HoteStdio } from "../outils/pont-stdio";

// The real host's LAN server, started through the bridge, serves the interface from
// the compiled asset table to a plain browser, marked as a secondary device.
test("le serveur LAN démarré par le pont sert l'interface marquée et ses routes", async ({ page }) => {
  const donnees = mkdtempSync(join(tmpdir(), "zivaro-lan-"));
  const hote = new HoteStdio({ ...process.env, LOCALAPPDATA: donnees, HOME: donnees });
  try {
    const instantane = JSON.stringify({
      app_nom: "ZIVARO Orbelle Pro",
      app_version: "1.0.1",
      identifiant_paquet: "com.zivaro.orbelle",
      structure: { nomOrganisme: "Atelier Kossi" },
      comptes: [],
      invitations: [],
      tables: {},
    });
    const demarrage = await hote.appeler("demarrer_serveur_wifi", { port: 47850, snapshotJson: instantane });
    expect(demarrage.ok, demarrage.erreur).toBe(true);
    const etat = JSON.parse(demarrage.resultat as string);
    expect(etat.actif).toBe(true);
    const base = `http://127.0.0.1:${etat.port}`;

    await page.goto(`${base}/rejoindre-equipe/ABC123`);
    await expect(page).toHaveTitle("ZIVARO Orbelle Pro — Application hors ligne ZIVARO");
    await expect(page.locator('meta[name="zivaro-wifi-host"]')).toHaveAttribute("content", "1");
    // The interface started: its loading face or its first screen.
    await expect(page.locator("#root")).toContainText("ZIVARO Orbelle Pro");

    const info = await page.evaluate(async () => (await fetch("/api/wifi/info")).json());
    expect(info).toMatchObject({ mode_principal: true, app_nom: "ZIVARO Orbelle Pro", structure_nom: "Atelier Kossi" });

    expect((await hote.appeler("arreter_serveur_wifi", {})).ok).toBe(true);
    const arret = JSON.parse((await hote.appeler("etat_serveur_wifi", {})).resultat as string);
    expect(arret).toMatchObject({ actif: false, url_base: "" });
  } finally {
    await hote.fermer();
  }
});
