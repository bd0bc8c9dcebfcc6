// How long a phone waits for a number: the real built interface as the principal in
// Chromium (its bridge on the real host, --pont-stdio), a collaborator's phone joined
// through the invitation screen and loading the interface from the host's LAN server
// without crypto.subtle. On the phone, an invoice is typed and "Émettre" tapped; the
// bench prints the time from the tap to "Numéro en attente du poste principal" and to
// the number on screen, alone and while a second phone issues too. The principal pulls
// every 2 s; a phone that waits for a number reads every second (else every 4 s): the
// number comes within about one of each. Asserts nothing.
import { lancerChromium } from "../outils/chromium.mjs";
import { demarrerHote } from "../outils/hote.mjs";
import { servirInterface } from "../outils/interface.mjs";
import { mediane } from "../outils/lancement.mjs";
import { envoyerPremierAcces, SECRETS_INITIAUX } from "../../e2e/outils/premierAcces.mjs";

const racine = new URL("../..", import.meta.url).pathname;
const ORIGINE = "http://127.0.0.1:47398";
const PIN = "123456";
const TELEPHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const EMISSIONS = Number(process.env.EMISSIONS ?? 12);

const ms = (v) => `${v.toFixed(0)} ms`;
const resume = (v) => `médiane ${ms(mediane(v))}, min ${ms(Math.min(...v))}, max ${ms(Math.max(...v))}`;

function telephoneNu() {
  Object.defineProperty(Crypto.prototype, "subtle", { get: () => undefined, configurable: true });
  delete Crypto.prototype.randomUUID;
}

async function principalPret(navigateur, hote) {
  const contexte = await navigateur.newContext({ viewport: { width: 1280, height: 900 } });
  await servirInterface(contexte, racine, ORIGINE);
  const page = await contexte.newPage();
  await page.exposeFunction("__zivaroPontStdio", (cmd, args) => hote.reponse(cmd, args));
  await page.addInitScript(() => {
    const w = window;
    w.__ZIVARO_HOTE__ = Object.freeze({
      invoke: (cmd, args = {}) =>
        w.__zivaroPontStdio(cmd, args).then((r) => (r.ok ? r.resultat : Promise.reject(new Error(r.erreur)))),
    });
  });
  await page.goto(`${ORIGINE}/`);
  await page.locator("#champ-pin").fill(PIN);
  await page.locator("#champ-pin-confirmation").fill(PIN);
  await page.locator("#bouton-creer-proprietaire").click();
  await page.locator("#bouton-cle-conservee").click();
  await page.getByRole("heading", { name: /Tableau de bord/ }).waitFor();
  await page.getByRole("navigation", { name: "Navigation latérale" }).getByRole("button", { name: "Équipe" }).click();
  await page.locator("#btn-toggle-wifi").click();
  await page
    .getByText(/^Actif · /)
    .first()
    .waitFor({ timeout: 60_000 });
  const port = Number((await page.locator("#badge-serveur-wifi").textContent()).split(":").at(-1));
  return { page, port };
}

async function rejoindre(navigateur, principal, port, nom, identifiant) {
  const codeAffiche = principal.locator("#code-invitation-genere");
  const precedent = (await codeAffiche.count()) > 0 ? await codeAffiche.textContent() : null;
  await principal.locator("#collab-nom").fill(nom);
  await principal.locator("#collab-id").fill(identifiant);
  await principal.locator("#collab-mdp").fill(SECRETS_INITIAUX.motDePasse);
  await principal.locator("#collab-pin").fill(SECRETS_INITIAUX.pin);
  await principal.locator("#collab-role").selectOption("operateur");
  await principal.locator("#btn-creer-collab").click();
  await principal.waitForFunction((avant) => {
    const code = document.querySelector("#code-invitation-genere")?.textContent;
    return code && code !== avant;
  }, precedent);
  const code = (await codeAffiche.textContent()).trim();
  const contexte = await navigateur.newContext(TELEPHONE);
  await contexte.addInitScript(telephoneNu);
  const tel = await contexte.newPage();
  await tel.goto(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${code}`);
  await tel.locator("#btn-verifier-invitation-wifi").click();
  await tel.getByText(`Invitation validée pour ${nom}.`, { exact: false }).waitFor({ timeout: 30_000 });
  await envoyerPremierAcces(tel);
  await tel.getByRole("heading", { name: /^Tableau de bord/ }).waitFor({ timeout: 120_000 });
  await tel
    .getByRole("button", { name: /menu principal/i })
    .first()
    .click();
  await tel.getByRole("dialog").getByRole("button", { name: "Devis & Factures" }).click();
  await tel.getByRole("heading", { name: "Devis & Factures" }).waitFor();
  return tel;
}

/** One invoice typed and issued; answers [tap → waiting shown, tap → number shown] in ms. */
async function emettre(tel, client) {
  await tel.getByRole("button", { name: "Nouvelle facture" }).click();
  await tel.locator("#client-nom").fill(client);
  await tel.locator("#ligne-0-designation").fill("Site vitrine");
  await tel.locator("#ligne-0-prixUnitaire").fill("150000");
  await tel.locator("#ligne-0-prixUnitaire").blur();
  await tel.waitForFunction(() => !document.documentElement.classList.contains("zivaro-kb-open"));
  // Watched in the page from the tap itself, so that Playwright's polling adds nothing.
  const mesure = tel.evaluate(
    () =>
      new Promise((resolu) => {
        const debut = performance.now();
        let attente = null;
        const voir = () => {
          if (attente === null && document.querySelector("[data-testid=numero-en-attente]"))
            attente = performance.now() - debut;
          const titre = document.querySelector("#titre-fiche-piece")?.textContent ?? "";
          if (/FAC-\d{4}-\d{4}/.test(titre)) {
            observateur.disconnect();
            resolu([attente ?? NaN, performance.now() - debut]);
          }
        };
        const observateur = new MutationObserver(voir);
        observateur.observe(document.body, { childList: true, subtree: true, characterData: true });
        document.querySelector(".pieces-editeur .zivaro-bouton-primaire").click();
      }),
  );
  const resultat = await mesure;
  await tel.locator(".pieces-fiche").getByRole("button", { name: "Retour à la liste" }).click();
  return resultat;
}

const hote = demarrerHote(racine);
const navigateur = await lancerChromium(racine);
try {
  console.log("== Numéro demandé depuis un téléphone, hôte réel (--pont-stdio), poste principal dans Chromium ==");
  const { page: principal, port } = await principalPret(navigateur, hote);
  const telA = await rejoindre(navigateur, principal, port, "Awa Koné", "awa");
  const telB = await rejoindre(navigateur, principal, port, "Binta Diallo", "binta");

  const seul = [];
  for (let i = 0; i < EMISSIONS; i++) seul.push(await emettre(telA, `Client seul ${i}`));
  console.log(`appui → « Numéro en attente »        : ${resume(seul.map((m) => m[0]))}`);
  console.log(`appui → numéro affiché               : ${resume(seul.map((m) => m[1]))} (${EMISSIONS} factures)`);

  const aDeux = [];
  const deuxieme = (async () => {
    for (let i = 0; i < EMISSIONS; i++) await emettre(telB, `Client B ${i}`);
  })();
  for (let i = 0; i < EMISSIONS; i++) aDeux.push(await emettre(telA, `Client A ${i}`));
  await deuxieme;
  console.log(`appui → numéro, deux téléphones      : ${resume(aDeux.map((m) => m[1]))}`);
} finally {
  await navigateur.close();
  await hote.fermer();
}
