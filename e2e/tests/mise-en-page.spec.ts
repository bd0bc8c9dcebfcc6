// The list at every width from a small phone to a large screen: each row's reference
// whole, its actions on screen, and nothing wider than the screen, however large the amounts.
import { expect, test, type Page } from "@playwright/test";
import { ouvrir, projet } from "../outils/registre";

const GRAND = 999_999_999_999;
const FICHES = [
  projet("ORB-PRJ-2026-0001", "Clinique Médicale Espoir de Brazzaville", "18/11/2026", "Devis envoyé", GRAND),
  projet("ORB-PRJ-2026-0002", "Pharmacie de la Paix", "24/11/2026", "Recette client", 25_500_000),
  projet("ORB-PRJ-2026-0003", "École Échéance", "04/11/2026", "Devis envoyé"),
];

/** What the checks below read off the page. */
async function mesures(page: Page) {
  return page.evaluate(() => {
    const vue = document.documentElement.clientWidth;
    const lignes = [...document.querySelectorAll<HTMLElement>("tbody tr[data-ligne]")];
    const reference = (l: HTMLElement) => l.querySelector<HTMLElement>("td.zivaro-col-reference, td:first-child");
    return {
      vue,
      page: document.documentElement.scrollWidth,
      references: lignes.map((l) => {
        const td = reference(l)!;
        const texte = td.querySelector(".zivaro-nowrap, span:not(.zivaro-badge-gris):not(.zivaro-sous-libelle)");
        return {
          coupee: td.scrollWidth > td.clientWidth + 1,
          texte: td.textContent ?? "",
          largeur: texte?.getBoundingClientRect().width ?? 0,
        };
      }),
      actions: lignes
        .map((l) => l.querySelector<HTMLElement>("td.zivaro-col-actions, td.zivaro-col-menu")!.getBoundingClientRect())
        .map((r) => ({ gauche: r.left, droite: r.right })),
    };
  });
}

for (const largeur of [360, 390, 820, 1024, 1200, 1280, 1920]) {
  const telephone = largeur < 640;
  test.describe(`${largeur} px`, () => {
    test.use({
      viewport: { width: largeur, height: telephone ? 800 : 900 },
      hasTouch: telephone,
      isMobile: telephone,
    });

    test("références entières, actions à l'écran, rien de plus large que l'écran", async ({ page }) => {
      await ouvrir(page, FICHES);
      await expect(page.locator("tbody tr[data-ligne]")).toHaveCount(3);
      // On a tablet the amounts keep their width and the table scrolls sideways in its frame,
      // the actions with its rows: they come on screen at the frame's end.
      if (largeur >= 640 && largeur < 1024)
        await page.locator(".zivaro-table-cadre").evaluate((cadre) => (cadre.scrollLeft = cadre.scrollWidth));
      const m = await mesures(page);
      expect(m.page, "largeur de la page").toBeLessThanOrEqual(m.vue);
      for (const r of m.references) expect(r.coupee, `référence coupée : ${r.texte}`).toBe(false);
      for (const a of m.actions) {
        expect(a.gauche).toBeGreaterThanOrEqual(0);
        expect(a.droite).toBeLessThanOrEqual(m.vue);
      }
      if (telephone) {
        // Each phone row says what it is under its reference.
        await expect(page.locator("tbody tr[data-ligne] .zivaro-sous-libelle").first()).toHaveText(/\S/);
      }
      await page.screenshot({ path: `../build/captures/liste-${largeur}.png`, fullPage: true });
    });
  });
}

for (const largeur of [820, 1024]) {
  test.describe(`formulaire à ${largeur} px`, () => {
    test.use({ viewport: { width: largeur, height: 1100 }, hasTouch: true });

    test("chaque saisie montre ce qu'on y tape, chaque libellé se lit en entier", async ({ page }) => {
      await ouvrir(page, []);
      await page.getByRole("button", { name: "Ajouter Projet client" }).click();
      await expect(page.locator("form.formulaire")).toBeVisible();
      const serrees = await page.locator("form.formulaire").evaluate((form) => {
        const fautes: string[] = [];
        for (const saisie of form.querySelectorAll<HTMLInputElement>("input:not([type=checkbox])")) {
          // The system date picker behind the calendar button is a 1-pixel input of its own.
          if (saisie.readOnly || saisie.offsetParent === null || saisie.clientWidth < 4) continue;
          // A date its ten characters, a number or a text its placeholder.
          saisie.value = /JJ\/MM\/AAAA/.test(saisie.placeholder) ? "14/12/2026" : saisie.placeholder;
          if (saisie.scrollWidth > saisie.clientWidth + 1)
            fautes.push(`${saisie.id || saisie.name} : ${saisie.clientWidth}px`);
        }
        for (const libelle of form.querySelectorAll<HTMLElement>("label")) {
          if (libelle.scrollWidth > libelle.clientWidth + 1) fautes.push(`libellé « ${libelle.textContent} » coupé`);
        }
        return fautes;
      });
      expect(serrees).toEqual([]);
      await page.screenshot({ path: `../build/captures/formulaire-${largeur}.png`, fullPage: true });
    });
  });
}
