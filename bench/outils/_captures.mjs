import { lancerChromium } from "./chromium.mjs";
import { ouvrirHarnais } from "./harnais.mjs";
const racine = "/work/main";
const n = await lancerChromium(racine);
const largeurs = (process.argv[2] ?? "360,390,820,1024,1200,1280,1920").split(",").map(Number);
const module = process.argv[3] ?? "module1";
try {
  for (const w of largeurs) {
    const tel = w < 640;
    const ctx = await n.newContext({ viewport: { width: w, height: tel ? 844 : 800 }, hasTouch: tel, isMobile: tel });
    const page = await ctx.newPage();
    await ouvrirHarnais(page, racine, "liste.html");
    await page.evaluate(async () => {
      const a = window.zivaroListe;
      await a.reinitialiser();
      await a.genererExemples();
      await a.ecrireFiche("projets_freelance", {
        numero_projet: "ORB-PRJ-2026-0042",
        nom_client: "Clinique",
        intitule_projet: "Gros",
        montant_total: 25500000,
        prix_unitaire: 25500000,
        quantite: 1,
        statut: "Devis envoyé",
      });
      a.monter();
    });
    await page.evaluate((m) => window.zivaroListe.ouvrirModule(m), module);
    await page.locator("[data-testid=ecran-module] table").first().waitFor();
    await page.waitForTimeout(300);
    const info = await page.evaluate(() => ({ sw: document.documentElement.scrollWidth, vw: innerWidth }));
    console.log(w, JSON.stringify(info));
    await page.screenshot({ path: `/tmp/shots/liste-${module}-${w}.png` });
    await ctx.close();
  }
} finally {
  await n.close();
}
