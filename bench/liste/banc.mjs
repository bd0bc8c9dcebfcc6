// Drives the list harness in Debian's Chromium and prints the figures.
import { loadavg } from "node:os";
import { join } from "node:path";
import { lancerChromium } from "../outils/chromium.mjs";
import { ouvrirHarnais } from "../outils/harnais.mjs";
import { mesurerApplication } from "./application.mjs";

const racine = process.argv[2];
const nombre = Number(process.argv[3]);

function rang(valeurs, p) {
  const tries = [...valeurs].sort((a, b) => a - b);
  return tries[Math.min(tries.length - 1, Math.ceil((p / 100) * tries.length) - 1)];
}
const ms = (v) => `${v.toFixed(v < 10 ? 2 : 0)} ms`;

const navigateur = await lancerChromium(racine);
try {
  for (const [nom, taille] of [
    ["bureau 1280×800", { width: 1280, height: 800 }],
    ["téléphone 390×844", { width: 390, height: 844 }],
  ]) {
    const page = await navigateur.newPage({ viewport: taille });
    await ouvrirHarnais(page, racine, "liste.html");
    await page.evaluate(async (n) => {
      const api = window.zivaroListe;
      await api.reinitialiser();
      await api.remplir(n);
      api.monter();
    }, nombre);

    const figures = await page.evaluate(async () => {
      const api = window.zivaroListe;
      const image = () => new Promise((r) => requestAnimationFrame(() => r()));
      // Resolves once `condition` holds after a DOM change, then after the next painted frame.
      const attendre = (condition) =>
        new Promise((resolu) => {
          const fin = async () => {
            observateur.disconnect();
            await image();
            await image();
            resolu();
          };
          const observateur = new MutationObserver(() => condition() && fin());
          observateur.observe(document.body, { childList: true, subtree: true, characterData: true });
          if (condition()) fin();
        });
      const ligne = () => document.querySelector("tbody tr[data-ligne]");
      const ouvertures = [];
      for (let i = 0; i < 5; i++) {
        window.dispatchEvent(new Event("zivaro-back"));
        // Lets the home screen settle first; the real application below opens right after unlocking.
        await new Promise((r) => setTimeout(r, 1500));
        await attendre(() => !document.querySelector("[data-testid=ecran-module]"));
        const t0 = performance.now();
        api.ouvrirModule("module1");
        await attendre(() => ligne() !== null);
        ouvertures.push(performance.now() - t0);
      }
      const lectures = [];
      for (let i = 0; i < 3; i++) {
        const t0 = performance.now();
        await api.lireTable("projets_freelance");
        lectures.push(performance.now() - t0);
      }
      const champ = document.querySelector("input[type=search]");
      const compte = () => document.querySelector("[data-testid=liste-compte]").textContent;
      // The render follows the input event within the same task's microtasks; the second
      // frame after it is the one that shows the filtered list.
      const saisir = async (texte) => {
        const t0 = performance.now();
        champ.value = texte;
        champ.dispatchEvent(new Event("input", { bubbles: true }));
        await image();
        await image();
        resultats.add(compte());
        return performance.now() - t0;
      };
      const resultats = new Set();
      const frappes = [];
      for (let tour = 0; tour < 4; tour++) {
        for (const texte of [
          "c",
          "cl",
          "cli",
          "clin",
          "clini",
          "clinique 1",
          "clinique 12",
          "clinique 1",
          "cliniq",
          "cl",
          "",
        ]) {
          frappes.push(await saisir(texte));
        }
      }
      // A header click re-sorts every row (French collation on client names, text on phones).
      const tris = [];
      for (let i = 0; i < 6; i++) {
        const bouton = [...document.querySelectorAll("thead th button")].find((b) =>
          /Client|Réf\./.test(b.textContent),
        );
        const t0 = performance.now();
        bouton.click();
        await image();
        await image();
        tris.push(performance.now() - t0);
      }
      return {
        ouvertures,
        lectures,
        tris,
        frappes,
        comptes: [...resultats],
        lignesDom: document.querySelectorAll("tbody tr").length,
      };
    });
    console.log(
      `liste — ${nom}, ${nombre} fiches, Chromium ${navigateur.version()}, charge machine ${loadavg()[0].toFixed(1)}`,
    );
    console.log(
      `  ouverture du module jusqu'à la première image de la table : médiane ${ms(rang(figures.ouvertures, 50))}, max ${ms(Math.max(...figures.ouvertures))} (objectif < 500 ms)`,
    );
    console.log(`  dont lecture seule de la table (getAll IndexedDB) : médiane ${ms(rang(figures.lectures, 50))}`);
    console.log(
      `  frappe dans la recherche jusqu'à l'image filtrée (${figures.frappes.length} frappes) : médiane ${ms(rang(figures.frappes, 50))}, p95 ${ms(rang(figures.frappes, 95))}, max ${ms(Math.max(...figures.frappes))} (objectif < 100 ms)`,
    );
    console.log(
      `  clic de tri d'en-tête jusqu'à l'image triée : médiane ${ms(rang(figures.tris, 50))}, max ${ms(Math.max(...figures.tris))}`,
    );
    console.log(`  comptes affichés pendant la saisie : ${figures.comptes.join(" ; ")}`);
    console.log(`  lignes de table dans le DOM : ${figures.lignesDom}`);
    await page.close();
  }
  await mesurerApplication(navigateur, racine, nombre, ms);
} finally {
  await navigateur.close();
}
