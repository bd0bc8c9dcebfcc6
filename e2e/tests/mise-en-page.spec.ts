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
