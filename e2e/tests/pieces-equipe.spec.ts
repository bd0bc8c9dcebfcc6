// Quotes and invoices from collaborators' phones, end to end through a real host: drafts,
// payments and issue requests travel as LAN writes, the principal hands out every number,
// and a phone shows that it waits for it, online or back from a drop-off.
import { expect, test, type Page } from "@playwright/test";
import { readFileSync } from "node:fs";
import { avecHote, lireMagasin, maitreEnPartage, rejoindre } from "../outils/equipeLan";
import { emettreFacture, ouvrirPieces } from "../outils/pieces";

test.describe.configure({ timeout: 240_000 });

const CAPTURES = new URL("../../build/captures/", import.meta.url).pathname;

async function pasDeDebordement(page: Page): Promise<void> {
  const largeurs = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
  expect(largeurs[0]).toBeLessThanOrEqual(largeurs[1]!);
}

const annee = String(new Date().getFullYear());

test("devis et factures depuis les téléphones : numéro du poste principal, attente, coupure, paiement, lecteur", async ({
  browser,
}) => {
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "operateur", 390);
    const jean = await rejoindre(browser, maitre, port, "Jean Mavoungou", "jean", "lecteur", 360);

    // Issued from the phone: it waits for the principal, then shows the number the principal gave.
    await ouvrirPieces(awa);
    await emettreFacture(awa, "Pharmacie de la Paix", "150000");
    const attente = awa.getByTestId("numero-en-attente");
    await expect(attente).toHaveText("Numéro en attente du poste principal");
    await pasDeDebordement(awa);
    await awa.screenshot({ path: `${CAPTURES}pieces-telephone-attente-390.png`, fullPage: true });
    const fiche = awa.locator(".pieces-fiche");
    await expect(fiche.getByRole("heading", { name: `Facture FAC-${annee}-0001` })).toBeVisible({ timeout: 20_000 });

    await expect
      .poll(async () => (await lireMagasin(maitre, "pieces")).map((p) => [p.numero, p.etat]))
      .toEqual([[`FAC-${annee}-0001`, "emise"]]);
    const journal = await lireMagasin(maitre, "journal");
    expect(journal.filter((l) => l.action === "EMISSION_PIECE").map((l) => l.utilisateur)).toEqual(["awa"]);

    // A payment recorded on the phone is recorded once by the principal, in its cash book too.
    await fiche.getByRole("button", { name: "Enregistrer un paiement" }).click();
    const paiement = awa.getByRole("dialog", { name: /Paiement sur FAC-/ });
    await paiement.getByLabel("Moyen de paiement").selectOption("Wave");
    await paiement.getByLabel(/Référence de la transaction/).fill("WV-2231");
    await paiement.getByRole("button", { name: "Enregistrer le paiement" }).click();
    await expect
      .poll(async () => (await lireMagasin(maitre, "reglements")).map((r) => [r.reference, r.utilisateur]))
      .toEqual([["WV-2231", "awa"]]);
    expect((await lireMagasin(maitre, "caisse_freelance_dev")).map((f) => f.observations)).toEqual(["WV-2231"]);
    await expect(awa.getByTestId("piece-statut")).toHaveText("Payée", { timeout: 20_000 });
    await pasDeDebordement(awa);
    await awa.screenshot({ path: `${CAPTURES}pieces-telephone-facture-390.png`, fullPage: true });

    // Off the Wi-Fi: the draft and its request wait on the phone, and go once it is back.
    await awa.locator(".pieces-fiche").getByRole("button", { name: "Retour à la liste" }).click();
    await awa.context().setOffline(true);
    await emettreFacture(awa, "Clinique Espoir", "90000");
    await expect(attente).toBeVisible();
    await awa.getByRole("button", { name: "Retour à la liste" }).click();
    await expect(awa.getByTestId("piece-ligne").filter({ hasText: "Clinique Espoir" })).toContainText(
      "Numéro en attente du poste principal",
    );
    await pasDeDebordement(awa);
    await awa.screenshot({ path: `${CAPTURES}pieces-telephone-liste-attente-390.png`, fullPage: true });
    await awa.context().setOffline(false);
    await expect(awa.getByTestId("piece-ligne").filter({ hasText: "Clinique Espoir" })).toContainText(
      `FAC-${annee}-0002`,
      { timeout: 30_000 },
    );

    // A reader sees and opens the pieces, and may write none.
    await ouvrirPieces(jean);
    await expect(jean.getByTestId("piece-ligne")).toHaveCount(2, { timeout: 20_000 });
    await expect(jean.getByRole("button", { name: "Nouvelle facture" })).toHaveCount(0);
    await pasDeDebordement(jean);
    await jean.screenshot({ path: `${CAPTURES}pieces-telephone-liste-360.png`, fullPage: true });
    await jean.getByTestId("piece-ligne").filter({ hasText: "Pharmacie de la Paix" }).click();
    await expect(jean.locator(".pieces-fiche").getByRole("button", { name: "Enregistrer un paiement" })).toHaveCount(0);
    const pdf = jean.waitForEvent("download");
    await jean.locator(".pieces-fiche").getByRole("button", { name: "Télécharger le PDF" }).click();
    expect((await pdf).suggestedFilename()).toMatch(/\.pdf$/);
    await pasDeDebordement(jean);
    await jean.screenshot({ path: `${CAPTURES}pieces-telephone-facture-360.png`, fullPage: true });

    // The ledger for the accountant, downloaded on the reader's phone.
    await jean.locator(".pieces-fiche").getByRole("button", { name: "Retour à la liste" }).click();
    const telechargement = jean.waitForEvent("download");
    await jean.getByRole("button", { name: "Registre des factures (CSV)" }).click();
    const registre = readFileSync(await (await telechargement).path(), "utf8").split("\r\n");
    expect(registre).toEqual([
      "\uFEFFNuméro;Date;Client;Total HT;TVA;Total TTC;Payé;Solde;Statut",
      expect.stringMatching(
        new RegExp(`^FAC-${annee}-0001;[\\d/]+;Pharmacie de la Paix;150000;0;150000;150000;0;Payée$`),
      ),
      expect.stringMatching(new RegExp(`^FAC-${annee}-0002;[\\d/]+;Clinique Espoir;90000;0;90000;0;90000;Émise$`)),
    ]);

    // The reader's dashboard counts the pieces of the snapshot, and its card opens them filtered.
    await jean
      .getByRole("button", { name: /menu principal/i })
      .first()
      .click();
    await jean.getByRole("dialog").getByRole("button", { name: "Tableau de bord" }).click();
    const carte = (nom: string) => jean.getByTestId("tableau-de-bord").locator(`[data-carte="${nom}"]`);
    await expect(carte("aEncaisser")).toContainText(/90[\s\u00a0\u202f]000 FCFA/);
    await expect(carte("aEncaisser")).toContainText("1 facture à régler");
    await expect(carte("retard")).toContainText("Aucune facture en retard");
    await expect(carte("devis")).toContainText("0");
    await carte("aEncaisser").click();
    await expect(jean.getByTestId("piece-ligne")).toHaveCount(1);
    await expect(jean.getByTestId("piece-ligne")).toContainText("Clinique Espoir");

    expect((await lireMagasin(maitre, "numerotation")).map((s) => s.dernier)).toEqual([2]);
    // The principal's journal check holds the pieces issued for the phones to their issue lines.
    await maitre
      .getByRole("navigation", { name: "Navigation latérale" })
      .getByRole("button", { name: "Journal" })
      .click();
    await maitre.locator("#btn-verifier-journal").click();
    await expect(maitre.locator("#resultat-journal")).toHaveText(/^Chaîne SHA-256 intacte \(\d+ entrées\)\.$/);
  });
});

/** `n` invoices issued one after the other on a page; on a phone with `coupures`, three in ten off the Wi-Fi. */
async function emettreEnSerie(page: Page, nom: string, n: number, coupures: boolean): Promise<void> {
  for (let i = 1; i <= n; i++) {
    if (coupures) await page.context().setOffline(i % 10 >= 7);
    await emettreFacture(page, `${nom} ${i}`, String(1000 * i));
    // The number, or on a phone the wait for it; either way the next piece follows at once.
    await expect(page.getByTestId("numero-en-attente").or(page.locator(".pieces-fiche"))).toBeVisible();
    await page.getByRole("button", { name: "Retour à la liste" }).click();
  }
  if (coupures) await page.context().setOffline(false);
}

test("numérotation sous charge : le poste principal et trois téléphones émettent en même temps, avec des coupures, et les numéros se suivent de 1 à N", async ({
  browser,
}) => {
  const parAppareil = Number(process.env.PIECES_PAR_APPAREIL ?? 100);
  test.setTimeout(Math.max(240_000, parAppareil * 12_000));
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const telephones = [
      await rejoindre(browser, maitre, port, "Awa Koné", "awa", "operateur", 390),
      await rejoindre(browser, maitre, port, "Moussa Diop", "moussa", "gestionnaire", 360),
      await rejoindre(browser, maitre, port, "Grace Nkounkou", "grace", "operateur", 390),
    ];
    for (const page of [maitre, ...telephones]) await ouvrirPieces(page);

    await Promise.all([
      emettreEnSerie(maitre, "Poste principal", parAppareil, false),
      ...telephones.map((tel, i) => emettreEnSerie(tel, `Téléphone ${i + 1}`, parAppareil, true)),
    ]);

    const total = 4 * parAppareil;
    await expect
      .poll(async () => (await lireMagasin(maitre, "pieces")).filter((p) => p.etat === "emise").length, {
        timeout: 120_000,
      })
      .toBe(total);
    const pieces = await lireMagasin(maitre, "pieces");
    expect(pieces).toHaveLength(total);
    const attendus = Array.from({ length: total }, (_, i) => `FAC-${annee}-${String(i + 1).padStart(4, "0")}`);
    expect(pieces.map((p) => String(p.numero)).sort()).toEqual(attendus);
    // Every client once: no draft issued twice, none lost on the way.
    expect(new Set(pieces.map((p) => (p.contenu as { client: { nom: string } }).client.nom)).size).toBe(total);
    const journal = await lireMagasin(maitre, "journal");
    expect(journal.filter((l) => l.action === "EMISSION_PIECE")).toHaveLength(total);
    expect(journal.filter((l) => l.action === "MUTATION_WIFI_REFUSEE")).toEqual([]);

    // Each phone ends with every number shown, none left waiting.
    for (const tel of telephones) {
      await expect(tel.getByTestId("piece-ligne").filter({ hasText: "Numéro en attente" })).toHaveCount(0, {
        timeout: 30_000,
      });
    }
  });
});

test("un brouillon modifié sur le téléphone et sur le poste principal : le conflit se règle dans le dialogue", async ({
  browser,
}) => {
  await avecHote(async (hote) => {
    const { maitre, port } = await maitreEnPartage(browser, hote);
    const awa = await rejoindre(browser, maitre, port, "Awa Koné", "awa", "operateur", 390);
    const objet = (page: Page) => page.locator("#piece-objet");

    await ouvrirPieces(maitre);
    await maitre.getByRole("button", { name: "Nouvelle facture" }).click();
    await maitre.locator("#client-nom").fill("Clinique Espoir");
    await maitre.getByRole("button", { name: "Enregistrer le brouillon" }).click();
    await expect(maitre.getByRole("status").filter({ hasText: "Brouillon enregistré." })).toBeVisible();

    await ouvrirPieces(awa);
    await awa.getByTestId("piece-ligne").filter({ hasText: "Clinique Espoir" }).click({ timeout: 20_000 });
    await objet(awa).fill("Version du téléphone");

    await objet(maitre).fill("Version du poste principal");
    await maitre.getByRole("button", { name: "Enregistrer le brouillon" }).click();
    // The principal's change reaches the server's copy before the phone saves.
    const versionServeur = () =>
      awa.evaluate(async () => {
        const jeton = sessionStorage.getItem("zivaro-wifi-secondary-token");
        const r = await fetch("/api/wifi/snapshot", { headers: { Authorization: `Bearer ${jeton}` } });
        return ((await r.json()).tables.pieces as { version: number }[])[0]?.version;
      });
    await expect.poll(versionServeur, { timeout: 20_000 }).toBe(2);

    await objet(awa).blur();
    await expect(awa.locator("html")).not.toHaveClass(/zivaro-kb-open/);
    await awa.getByRole("button", { name: "Enregistrer le brouillon" }).click();
    await expect(awa.getByRole("button", { name: "Garder ma version locale" })).toBeVisible();
    await pasDeDebordement(awa);
    await awa.screenshot({ path: `${CAPTURES}pieces-telephone-conflit-390.png` });
    await awa.getByRole("button", { name: "Garder ma version locale" }).click();
    await expect
      .poll(
        async () =>
          (await lireMagasin(maitre, "pieces")).map((p) => [(p.contenu as { objet: string }).objet, p.version]),
        {
          timeout: 20_000,
        },
      )
      .toEqual([["Version du téléphone", 3]]);
  });
});
