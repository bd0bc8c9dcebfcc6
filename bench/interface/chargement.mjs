// Page load to the lock screen and to the home screen in Chromium, from the built
// interface served on loopback: median of 7 loads each, measured by the page's own
// clock from navigation start to the first frame painted with the face.
import { spawn } from "node:child_process";
import { lancerChromium } from "../outils/chromium.mjs";

const racine = new URL("../..", import.meta.url).pathname;
const port = 47600 + Math.floor(Math.random() * 300);
const serveur = spawn("node", [`${racine}e2e/serveur-statique.mjs`], {
  env: { ...process.env, PORT: String(port) },
  stdio: "ignore",
});
const adresse = `http://127.0.0.1:${port}/`;
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// Records, in the page, when an element matching the selector is first painted.
const guetter = (selecteur) => {
  new MutationObserver((_, observateur) => {
    if (!document.querySelector(selecteur)) return;
    observateur.disconnect();
    requestAnimationFrame(() => (window.__peint = performance.now()));
  }).observe(document, { childList: true, subtree: true });
};

const navigateur = await lancerChromium(racine);
try {
  await new Promise((r) => setTimeout(r, 300));
  const contexte = await navigateur.newContext({ viewport: { width: 1280, height: 800 } });
  const installation = await contexte.newPage();
  await installation.goto(adresse);
  await installation.locator("#champ-pin").fill("123456");
  await installation.locator("#champ-pin-confirmation").fill("123456");
  await installation.locator("#bouton-creer-proprietaire").click();
  await installation.locator("#bouton-cle-conservee").click();
  await installation.locator(".zivaro-coquille").waitFor();
  const marqueur = await installation.evaluate(() => sessionStorage.getItem("zivaro-session-uid"));

  const mesurer = async (selecteur, avant) => {
    const temps = [];
    for (let i = 0; i < 7; i++) {
      const page = await contexte.newPage();
      await page.addInitScript(guetter, selecteur);
      if (avant) await page.addInitScript(avant, marqueur);
      await page.goto(adresse);
      await page.waitForFunction(() => window.__peint !== undefined);
      temps.push(await page.evaluate(() => window.__peint));
      await page.close();
    }
    return mediane(temps);
  };
  const verrouillage = await mesurer("#ecran-connexion");
  const accueil = await mesurer(".zivaro-coquille", (id) => sessionStorage.setItem("zivaro-session-uid", id));
  console.log(`chargement jusqu'à l'écran de verrouillage peint (médiane de 7) : ${verrouillage.toFixed(0)} ms`);
  console.log(`chargement jusqu'à l'accueil peint, session ouverte (médiane de 7) : ${accueil.toFixed(0)} ms`);
} finally {
  await navigateur.close();
  serveur.kill();
}
