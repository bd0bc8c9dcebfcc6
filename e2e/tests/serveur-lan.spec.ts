import { expect, test } from "@playwright/test";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { HoteStdio } from "../outils/pont-stdio";

// The real host's LAN server, started through the bridge, serves the interface from
// the compiled asset table to a plain browser, marked as a secondary device, its files
// gzip-compressed, and confirms the snapshot a browser keeps (304) until it changes.
test("le serveur LAN démarré par le pont sert l'interface marquée et ses routes", async ({ page }) => {
  const donnees = mkdtempSync(join(tmpdir(), "zivaro-lan-"));
  const hote = new HoteStdio({ ...process.env, LOCALAPPDATA: donnees, HOME: donnees });
  try {
    const instantane = JSON.stringify({
      app_nom: "ZIVARO Orbelle Pro",
      app_version: "1.0.1",
      identifiant_paquet: "com.zivaro.orbelle",
      structure: { nomOrganisme: "Atelier Kossi" },
      comptes: [
        {
          id: "c1",
          identifiant: "awa",
          nom_complet: "Awa Kossi",
          role: "gestionnaire",
          actif: true,
          premier_acces: false,
          sel_hex: "00",
          pin_hash_hex: "pin-awa",
          mot_de_passe_hash_hex: "mdp-awa",
        },
      ],
      invitations: [],
      tables: {},
    });
    const demarrage = await hote.appeler("demarrer_serveur_wifi", { port: 47850, snapshotJson: instantane });
    expect(demarrage.ok, demarrage.erreur).toBe(true);
    const etat = JSON.parse(demarrage.resultat as string);
    expect(etat.actif).toBe(true);
    const base = `http://127.0.0.1:${etat.port}`;

    const encodages = new Map<string, string | undefined>();
    page.on("response", async (r) =>
      encodages.set(new URL(r.url()).pathname, (await r.allHeaders())["content-encoding"]),
    );
    await page.goto(`${base}/rejoindre-equipe/ABC123`);
    await expect(page).toHaveTitle("ZIVARO Orbelle Pro — Application hors ligne ZIVARO");
    await expect(page.locator('meta[name="zivaro-wifi-host"]')).toHaveAttribute("content", "1");
    // The interface started: its loading face or its first screen.
    await expect(page.locator("#root")).toContainText("ZIVARO Orbelle Pro");

    const info = await page.evaluate(async () => (await fetch("/api/wifi/info")).json());
    expect(info).toMatchObject({ mode_principal: true, app_nom: "ZIVARO Orbelle Pro", structure_nom: "Atelier Kossi" });
    // The page's scripts and styles came as the gzip copies packed at build time.
    const fichiers = [...encodages].filter(([chemin]) => /\.(js|css)$/.test(chemin));
    expect(fichiers.length).toBeGreaterThan(0);
    for (const [chemin, encodage] of fichiers) expect(encodage, chemin).toBe("gzip");

    // The browser's revalidating mode: the server confirms the kept copy (304) until it changes.
    // What went over the network, as DevTools sees it (the page is handed the kept copy as 200).
    // Its two events of one request come in either order.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Network.enable");
    const snapshots: string[] = [];
    const statutsRecus = new Map<string, number>();
    cdp.on("Network.requestWillBeSent", (e) => {
      if (e.request.url.endsWith("/api/wifi/snapshot")) snapshots.push(e.requestId);
    });
    cdp.on("Network.responseReceivedExtraInfo", (e) => statutsRecus.set(e.requestId, e.statusCode));
    const lectures = await page.evaluate(async () => {
      const connexion = await fetch("/api/wifi/login", {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ identifiant: "awa", pin_hash_hex: "pin-awa", mot_de_passe_hash_hex: "mdp-awa" }),
      });
      const { token } = await connexion.json();
      const lire = async () => {
        const r = await fetch("/api/wifi/snapshot", {
          cache: "no-cache",
          headers: { Authorization: `Bearer ${token}` },
        });
        return { statut: r.status, revision: (await r.json()).revision };
      };
      return [await lire(), await lire()];
    });
    expect(lectures[1]).toEqual(lectures[0]);
    await expect.poll(() => snapshots.map((id) => statutsRecus.get(id))).toEqual([200, 304]);

    expect((await hote.appeler("arreter_serveur_wifi", {})).ok).toBe(true);
    const arret = JSON.parse((await hote.appeler("etat_serveur_wifi", {})).resultat as string);
    expect(arret).toMatchObject({ actif: false, url_base: "" });
  } finally {
    await hote.fermer();
  }
});
