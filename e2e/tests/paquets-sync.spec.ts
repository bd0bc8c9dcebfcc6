import { readFile } from "node:fs/promises";
import { expect, test, type Page } from "@playwright/test";

type Api = import("../harnais/sync").ApiSync;
type Fenetre = { zivaroSync: Api };
const PROJETS = "projets_freelance";
const CLIENTS = "clients_pme_dev";

const api = <T>(page: Page, f: (a: Api) => T | Promise<T>) =>
  page.evaluate(`(${f.toString()})(window.zivaroSync)`) as Promise<T>;

/** A record as another machine stored it. */
function fiche(id: string, version: number, champs: Record<string, unknown> = {}) {
  return {
    id,
    op_uuid: `op-${id}-${version}`,
    version_enregistrement: version,
    cree_le: "2026-01-05T08:00:00.000Z",
    modifie_le: "2026-04-10T08:00:00.000Z",
    est_exemple: false,
    est_formation: false,
    nom_client: "Clinique Bon Secours",
    statut: "Devis envoyé",
    ...champs,
  };
}

/** A client record: the register names its client in `nom_organisation`, not `nom_client`. */
function client(id: string, version: number, champs: Record<string, unknown> = {}) {
  const { nom_client: _nom, ...reste } = fiche(id, version, { nom_organisation: "Pharmacie du Port", ...champs });
  return reste;
}

test.beforeEach(async ({ page }) => {
  await page.goto("/harnais/sync.html");
  await expect(page.locator("body[data-pret=oui]")).toBeAttached();
  await api(page, (a) => a.reinitialiser());
});

test("les scénarios des paquets tiennent aussi sur l'IndexedDB de Chromium", async ({ page }) => {
  const noms = await api(page, (a) => a.noms());
  expect(noms.length).toBeGreaterThan(0);
  for (const nom of noms) {
    await test.step(nom, async () => {
      const { obtenu, attendu } = await page.evaluate(
        (n) => (window as unknown as Fenetre).zivaroSync.scenario(n),
        nom,
      );
      expect(obtenu).toEqual(attendu);
    });
  }
});

test("l'export télécharge le paquet sans les fiches d'entraînement et le dit", async ({ page }) => {
  await page.evaluate(
    async ([projets, reelle, entrainement]) => {
      const a = (window as unknown as Fenetre).zivaroSync;
      await a.ecrire(projets, [reelle, entrainement]);
      a.monter();
    },
    [PROJETS, fiche("reelle", 2), fiche("entrainement", 1, { est_formation: true })] as const,
  );
  const [telechargement] = await Promise.all([
    page.waitForEvent("download"),
    page.getByRole("button", { name: "Exporter paquet sync (.json)" }).click(),
  ]);
  const nom = telechargement.suggestedFilename();
  expect(nom).toMatch(/^sync-orb-\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}-\d{13}\.json$/);
  const texte = await readFile(await telechargement.path(), "utf8");
  expect(texte.startsWith('{\n  "version_format": 1,\n  "appareil_emetteur": ')).toBe(true);
  const paquet = JSON.parse(texte);
  expect(Object.keys(paquet)).toEqual([
    "version_format",
    "appareil_emetteur",
    "genere_le",
    "tables",
    "tombstones",
    "pieces",
    "reglements",
  ]);
  expect(paquet.tables[PROJETS]).toEqual([fiche("reelle", 2)]);
  await expect(page.locator("#outils-paquets [role=status]")).toContainText(
    `Paquet de synchronisation exporté (incluant 0 suppression(s)). Fichier « ${nom} » téléchargé.`,
  );
});

test("import par le bouton fichier, dialogue des conflits, résolution, Échap et Retour", async ({ page }) => {
  await page.evaluate(
    async ([projets, clients, e2, c4]) => {
      const a = (window as unknown as Fenetre).zivaroSync;
      await a.ecrire(projets, [e2]);
      await a.ecrire(clients, [c4]);
      a.monter();
    },
    [
      PROJETS,
      CLIENTS,
      fiche("e2-projet-clinique", 4),
      client("c4-client-pharmacie", 4, { interlocuteur: "Awa Mbemba" }),
    ] as const,
  );
  const paquet = {
    version_format: 1,
    tables: {
      [PROJETS]: [fiche("e2-projet-clinique", 4, { statut: "Livré & Soldé", op_uuid: "ailleurs" }), fiche("neuf", 1)],
      [CLIENTS]: [client("c4-client-pharmacie", 4, { interlocuteur: "Kofi Mensah", telephone: "+242 06 111 22 33" })],
    },
    tombstones: [],
  };
  const fichierPaquet = {
    name: "sync-orb-1796098694555.json",
    mimeType: "application/json",
    buffer: Buffer.from(JSON.stringify(paquet)),
  };
  const entree = page.locator("#input-importer-paquet-sync");
  await expect(entree).toHaveAttribute("accept", "application/json");
  await entree.focus();
  await entree.setInputFiles(fichierPaquet);

  await expect(page.locator("#outils-paquets [role=status]")).toHaveText(
    /Synchronisation : 1 ajouté\(s\), 0 mis à jour, 0 supprimé\(s\), 2 conflit\(s\) à arbitrer\./,
  );
  const dialogue = page.getByRole("dialog", { name: "Résolution de conflit de synchronisation" });
  await expect(dialogue).toHaveAttribute("id", "modal-conflits-sync");
  await expect(dialogue.locator("h2")).toHaveText("Conflit de synchronisation (2 restants)");
  await expect(dialogue.locator(".zivaro-conflit-situation")).toHaveText(
    "Module : Projets & Devis · Fiche Clinique Bon Secours · Conflit paquet local (.json)",
  );
  await expect(dialogue).toContainText(
    "Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la version à conserver : aucune donnée n'est écrasée silencieusement.",
  );
  await expect(dialogue.locator("table").first().locator("thead th")).toHaveText([
    "Champ",
    "Cet appareil — version 4",
    "Fichier importé — version 4",
  ]);
  await expect(page.locator("#conflit-garder-local")).toBeFocused();
  // The differing field first; the identical ones folded under a disclosure.
  await expect(dialogue.locator("table").first().locator("tbody tr")).toHaveText([
    /^Différent : AvancementDevis envoyéLivré & Soldé$/,
  ]);
  const identiques = dialogue.locator("details.zivaro-conflit-identiques");
  await expect(identiques.locator("summary")).toHaveText("1 champ identique sur les deux versions");
  await expect(identiques.locator("tbody tr")).toBeHidden();
  await identiques.locator("summary").click();
  await expect(identiques.locator("tbody tr")).toHaveText([
    /^Client PME \/ CommerceClinique Bon SecoursClinique Bon Secours$/,
  ]);
  const surlignee = dialogue.locator("tr.zivaro-conflit-differente");
  await expect(surlignee).toHaveCount(1);
  await expect(surlignee.locator("td").first()).toHaveCSS("font-weight", "700");
  await expect(surlignee.locator("td").first()).toHaveCSS("background-color", "rgb(254, 243, 199)");

  // While the settlement waits for the table, every button is disabled and Escape does nothing.
  await api(page, (a) => a.bloquerTable("projets_freelance"));
  await page.locator("#conflit-garder-local").click();
  for (const nom of ["Prendre la version distante", "Garder ma version locale", "Reporter"])
    await expect(dialogue.getByRole("button", { name: nom })).toBeDisabled();
  await page.keyboard.press("Escape");
  await expect(dialogue.locator("h2")).toHaveText("Conflit de synchronisation (2 restants)");
  await api(page, (a) => a.liberer());

  await expect(dialogue.locator("h2")).toHaveText("Conflit de synchronisation (1 restant)");
  await expect(dialogue.locator("[role=status]")).toHaveText(
    "Conflit résolu sur la fiche Clinique Bon Secours (version locale conservée).",
  );
  await expect(page.locator("#outils-paquets [role=status]")).toContainText(
    "Conflit résolu sur la fiche Clinique Bon Secours",
  );
  await expect(page.locator("#conflit-garder-local")).toBeFocused();
  await expect(dialogue.locator(".zivaro-conflit-situation")).toContainText("Fiche Pharmacie du Port");
  await expect(dialogue.locator("tr.zivaro-conflit-differente th")).toHaveText([
    "Différent : Décideur / Contact",
    "Différent : WhatsApp / Tél.",
  ]);
  await expect(dialogue.locator("tr.zivaro-conflit-differente").last().locator("td")).toHaveText([
    "—",
    "+242 06 111 22 33",
  ]);
  const resolue = await api(page, async (a) =>
    (await a.lireTable("projets_freelance")).find((f) => f.id === "e2-projet-clinique"),
  );
  expect(resolue).toMatchObject({ version_enregistrement: 5, statut: "Devis envoyé" });

  // Escape is "Reporter": the queue empties, the record stays, focus returns to the file input.
  await page.keyboard.press("Escape");
  await expect(dialogue).toHaveCount(0);
  await expect(entree).toBeFocused();
  expect(await api(page, (a) => a.conflitsEnAttente())).toEqual([]);
  await expect(page.locator("#bouton-conflits-en-attente")).toHaveText("1 conflit en attente");
  expect(await api(page, async (a) => (await a.lireTable("clients_pme_dev"))[0]?.interlocuteur)).toBe("Awa Mbemba");

  // The same file again finds the remaining conflict again; Back drops it and goes nowhere else.
  await api(page, (a) => a.envoyer({ type: "naviguer", ecran: "apropos" }));
  await expect(page.locator(".zivaro-contextuelle-titre")).toHaveText("À propos");
  await entree.setInputFiles(fichierPaquet);
  await expect(page.locator("#outils-paquets [role=status]")).toHaveText(
    /Synchronisation : 0 ajouté\(s\), 0 mis à jour, 0 supprimé\(s\), 1 conflit\(s\) à arbitrer\./,
  );
  await expect(dialogue.locator("h2")).toHaveText("Conflit de synchronisation (1 restant)");
  await page.evaluate(() => window.dispatchEvent(new Event("zivaro-back")));
  await expect(dialogue).toHaveCount(0);
  await expect(page.locator(".zivaro-contextuelle-titre")).toHaveText("À propos");
});

test("« Reporter » met les conflits de côté sans rien écrire ; le rappel de l'en-tête les rouvre", async ({ page }) => {
  const w1 = fiche("w1-telephone", 2, { nom_organisation: "Garage Central", code_client: "CLI-0007" });
  const p1 = fiche("p1", 4);
  await page.evaluate(
    async ([projets, clients, w1, p1]) => {
      const a = (window as unknown as Fenetre).zivaroSync;
      await a.ecrire(projets, [p1]);
      a.monter();
      a.ajouterConflits([
        {
          table: clients,
          id: w1.id,
          local: w1,
          distant: { ...w1, version_enregistrement: 3, nom_organisation: "Garage du Centre" },
          source: "wifi",
        },
        { table: projets, id: p1.id, local: p1, distant: { ...p1, statut: "Recette client" }, source: "paquet" },
      ]);
    },
    [PROJETS, CLIENTS, w1, p1] as const,
  );
  const dialogue = page.locator("#modal-conflits-sync");
  const rappel = page.locator(".zivaro-entete").getByRole("button", { name: "2 conflits en attente" });
  await expect(dialogue.locator(".zivaro-conflit-badge")).toHaveText("Conflit Wi-Fi (HTTP 409)");
  await expect(dialogue.locator(".zivaro-conflit-situation")).toContainText("Fiche CLI-0007 — Garage Central");
  await expect(dialogue.locator("table").first().locator("thead th")).toHaveText([
    "Champ",
    "Cet appareil — version 2",
    "Poste principal — version 3",
  ]);
  await dialogue.getByRole("button", { name: "Reporter" }).click();
  await expect(dialogue).toHaveCount(0);
  expect(await api(page, (a) => a.rendusWifi())).toEqual(["w1-telephone"]);
  expect(await api(page, (a) => a.lireTable("projets_freelance"))).toEqual([p1]);
  expect(await api(page, (a) => a.lireJournal())).toEqual([]);

  // The reminder reopens both, in their order; closing again brings focus back to it.
  await rappel.click();
  await expect(dialogue.locator("h2")).toHaveText("Conflit de synchronisation (2 restants)");
  await expect(dialogue.locator(".zivaro-conflit-badge")).toHaveText("Conflit Wi-Fi (HTTP 409)");
  expect(await api(page, (a) => a.rendusWifi())).toEqual(["w1-telephone", "reprise w1-telephone"]);
  await page.keyboard.press("Escape");
  await expect(dialogue).toHaveCount(0);
  await expect(rappel).toBeFocused();

  // Settled one by one from the reminder: it goes, and focus lands on the screen's heading.
  await page.keyboard.press("Enter");
  await dialogue.getByRole("button", { name: "Garder ma version locale" }).click();
  await expect(dialogue.locator("h2")).toHaveText("Conflit de synchronisation (1 restant)");
  await dialogue.getByRole("button", { name: "Garder ma version locale" }).click();
  await expect(dialogue).toHaveCount(0);
  await expect(page.locator("#bouton-conflits-en-attente")).toHaveCount(0);
  await expect(page.locator("main h1, main h2").first()).toBeFocused();
});

/** The widths the product is used at; 390 and 820 are touch screens. */
const ECRANS = [
  { largeur: 360, tactile: false },
  { largeur: 390, tactile: true },
  { largeur: 820, tactile: true },
  { largeur: 1280, tactile: false },
  { largeur: 1920, tactile: false },
];

for (const { largeur, tactile } of ECRANS) {
  test(`à ${largeur} px, le champ différent se voit d'abord et le tableau défile au clavier`, async ({
    browser,
  }, infos) => {
    const telephone = largeur < 640;
    const contexte = await browser.newContext({
      viewport: { width: largeur, height: telephone ? 780 : 800 },
      hasTouch: tactile,
      isMobile: telephone,
    });
    const page = await contexte.newPage();
    await page.goto("/harnais/sync.html");
    await expect(page.locator("body[data-pret=oui]")).toBeAttached();
    const local = fiche("3f2b8c1e-9d4a-4e7b-a1c2-0d9e8f7a6b5c", 4, {
      numero_projet: "ORB-PRJ-2026-0042",
      date_debut: "18/11/2026",
      date_livraison: "2026-12-02",
      type_mission: "Application mobile",
      intitule_projet: "Application mobile de prise de rendez-vous avec rappels WhatsApp automatiques",
      observations: "Recette prévue avec le médecin-chef ; prévoir la formation des deux secrétaires.",
      prix_unitaire: 900000,
      quantite: 1,
      montant_total: 900000,
      montant_verse: 450000,
      reste_a_payer: 450000,
    });
    // One field differs, far down the record's order.
    const distant = { ...local, montant_verse: 250000, reste_a_payer: 650000 };
    await page.evaluate(
      ([local, distant]) => {
        const a = (window as unknown as Fenetre).zivaroSync;
        a.monter();
        a.ajouterConflits([
          {
            table: "projets_freelance",
            id: local.id,
            local,
            distant,
            source: "appareil",
            origine: "awa (iPhone / iPad)",
          },
        ]);
      },
      [local, distant] as const,
    );
    const dialogue = page.locator("#modal-conflits-sync");
    await expect(dialogue).toBeVisible();
    await expect(dialogue.locator(".zivaro-conflit-situation")).toContainText(
      "Fiche ORB-PRJ-2026-0042 — Clinique Bon Secours",
    );
    await expect(dialogue.locator("table").first().locator("thead th")).toHaveText([
      "Champ",
      "Cet appareil — version 4",
      "awa (iPhone / iPad) — version 4",
    ]);
    const differentes = dialogue.locator("tr.zivaro-conflit-differente");
    await expect(differentes).toHaveCount(2);
    await expect(differentes.first().locator("td")).toHaveText(["450\u00A0000 FCFA", "250\u00A0000 FCFA"]);
    const mesures = await page.evaluate(() => {
      const boite = document.querySelector("#modal-conflits-sync")!.getBoundingClientRect();
      const cadre = document.querySelector(".zivaro-conflit-cadre")!.getBoundingClientRect();
      const ligne = document.querySelectorAll("tr.zivaro-conflit-differente")[1]!.getBoundingClientRect();
      const reporter = [...document.querySelectorAll("#modal-conflits-sync button")].at(-1)!.getBoundingClientRect();
      return {
        page: document.documentElement.scrollWidth,
        gauche: boite.left,
        droite: boite.right,
        haut: boite.top,
        bas: Math.max(boite.bottom, reporter.bottom),
        ligneBas: ligne.bottom,
        cadreBas: cadre.bottom,
        fenetre: { largeur: innerWidth, hauteur: innerHeight },
      };
    });
    expect(mesures.page).toBeLessThanOrEqual(mesures.fenetre.largeur);
    expect(mesures.gauche).toBeGreaterThanOrEqual(0);
    expect(mesures.droite).toBeLessThanOrEqual(mesures.fenetre.largeur);
    expect(mesures.haut).toBeGreaterThanOrEqual(0);
    expect(mesures.bas).toBeLessThanOrEqual(mesures.fenetre.hauteur);
    // Both differing rows in the table's first view, without scrolling.
    expect(mesures.ligneBas).toBeLessThanOrEqual(mesures.cadreBas);
    await page.screenshot({ path: infos.outputPath(`dialogue-conflits-${largeur}.png`) });

    // Unfolded, the identical fields make the table scroll: by keyboard from the region itself.
    await dialogue.locator("summary").click();
    const region = dialogue.getByRole("region", { name: "Champs comparés des deux versions" });
    await region.focus();
    await expect(region).toBeFocused();
    const defilable = await region.evaluate((r) => r.scrollHeight > r.clientHeight);
    expect(defilable).toBe(true);
    await page.keyboard.press("End");
    await expect.poll(() => region.evaluate((r) => r.scrollTop)).toBeGreaterThan(0);
    await page.screenshot({ path: infos.outputPath(`dialogue-conflits-${largeur}-deplie.png`) });

    // "Reporter": the header's reminder, within the header at this width, reopens it.
    await dialogue.getByRole("button", { name: "Reporter" }).click();
    const rappel = page.locator(".zivaro-entete").getByRole("button", { name: "1 conflit en attente" });
    await expect(rappel).toBeVisible();
    const dansEntete = await rappel.evaluate((b) => {
      const r = b.getBoundingClientRect();
      const e = b.closest("header")!.getBoundingClientRect();
      return r.top >= e.top && r.bottom <= e.bottom && r.right <= innerWidth;
    });
    expect(dansEntete).toBe(true);
    await page.screenshot({ path: infos.outputPath(`rappel-conflits-${largeur}.png`) });
    await rappel.click();
    await expect(dialogue).toBeVisible();
    await contexte.close();
  });
}
