// A principal on a real host (--pont-stdio) and collaborators' phones joined to its LAN
// server, for the tests that need a team: phones without crypto.subtle nor
// crypto.randomUUID, as on a plain-http LAN page.
import { expect, type Browser, type Page } from "@playwright/test";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { HoteStdio } from "./pont-stdio";
import { envoyerPremierAcces, SECRETS_INITIAUX } from "./premierAcces.mjs";
import { installerProprietaire } from "./installation";

const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

/** What a phone on plain http lacks: WebCrypto's subtle part and randomUUID. */
export async function telephone(browser: Browser, largeur = TELEPHONE.viewport.width): Promise<Page> {
  const contexte = await browser.newContext({ ...TELEPHONE, viewport: { width: largeur, height: 844 } });
  await contexte.addInitScript(() => {
    Object.defineProperty(Crypto.prototype, "subtle", { get: () => undefined, configurable: true });
    delete (Crypto.prototype as { randomUUID?: unknown }).randomUUID;
  });
  return contexte.newPage();
}

/** A store of the principal's page, read whole. */
export function lireMagasin(page: Page, magasin: string): Promise<Record<string, unknown>[]> {
  return page.evaluate(
    (nom) =>
      new Promise((resolu, rejete) => {
        const ouverture = indexedDB.open("zivaro_com_zivaro_orbelle");
        ouverture.onerror = () => rejete(ouverture.error);
        ouverture.onsuccess = () => {
          const lecture = ouverture.result.transaction(nom).objectStore(nom).getAll();
          lecture.onsuccess = () => (ouverture.result.close(), resolu(lecture.result));
          lecture.onerror = () => rejete(lecture.error);
        };
      }),
    magasin,
  );
}

/** The host's environment on a data folder of its own. */
export function environnementHote(): { donnees: string; env: NodeJS.ProcessEnv } {
  const donnees = mkdtempSync(join(tmpdir(), "zivaro-lan-"));
  return { donnees, env: { ...process.env, LOCALAPPDATA: donnees, HOME: donnees } };
}

/** A real host on fresh data for the test's length. */
export async function avecHote(travail: (hote: HoteStdio) => Promise<void>): Promise<void> {
  const hote = new HoteStdio(environnementHote().env);
  try {
    await travail(hote);
  } finally {
    await hote.fermer();
  }
}

/** The owner set up, on the team screen with sharing started; answers the server's port. */
export async function maitreEnPartage(browser: Browser, hote: HoteStdio): Promise<{ maitre: Page; port: number }> {
  const maitre = await (await browser.newContext({ viewport: { width: 1280, height: 900 } })).newPage();
  await hote.brancher(maitre);
  await maitre.goto("/");
  await installerProprietaire(maitre);
  await maitre.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: "Équipe" }).click();
  await maitre.locator("#btn-toggle-wifi").click();
  await expect(maitre.locator("#badge-serveur-wifi")).toHaveText(/^Actif · /);
  return { maitre, port: Number((await maitre.locator("#badge-serveur-wifi").textContent())!.split(":").at(-1)) };
}

/** A collaborator created by the owner, joined from a phone with the invitation, first access done. */
export async function rejoindre(
  browser: Browser,
  maitre: Page,
  port: number,
  nom: string,
  identifiant: string,
  role: string,
  largeur?: number,
): Promise<Page> {
  await maitre.locator("#collab-nom").fill(nom);
  await maitre.locator("#collab-id").fill(identifiant);
  await maitre.locator("#collab-mdp").fill(SECRETS_INITIAUX.motDePasse);
  await maitre.locator("#collab-pin").fill(SECRETS_INITIAUX.pin);
  await maitre.locator("#collab-role").selectOption(role);
  await maitre.locator("#btn-creer-collab").click();
  // The inputs are emptied once the account and its invitation are stored.
  await expect(maitre.locator("#collab-id")).toHaveValue("");
  const code = /Invitation (\d{6}) valable/.exec((await maitre.locator("#message-equipe").textContent())!)![1]!;

  const tel = await telephone(browser, largeur);
  await tel.goto(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${code}`);
  await tel.locator("#btn-verifier-invitation-wifi").click();
  await expect(tel.locator("#info-rejoindre")).toContainText(`Invitation validée pour ${nom}.`);
  await envoyerPremierAcces(tel);
  await expect(tel.getByRole("heading", { name: /^Tableau de bord/ })).toBeVisible({ timeout: 60_000 });
  return tel;
}
