import { describe, expect, it } from "vitest";
import {
  TAILLES_FEUILLE,
  ajustementRetenu,
  hauteurImage,
  tailleCadre,
  texteZoom,
  zoomLargeur,
  zoomPage,
  zoomPas,
} from "./zoom";

const PORTRAIT = TAILLES_FEUILLE.portrait;
const PAYSAGE = TAILLES_FEUILLE.landscape;

describe("ajusté à la largeur", () => {
  it.each([
    ["scène de 520 px, portrait", 520, PORTRAIT.largeur, 0.6297, "63 %"],
    ["scène de 520 px, paysage", 520, PAYSAGE.largeur, 0.4452, "45 %"],
    ["scène étroite comptée 240 px au moins", 100, PORTRAIT.largeur, 0.3023, "30 %"],
    ["jamais au-delà de 100 %", 2400, PORTRAIT.largeur, 1, "100 %"],
  ])("%s", (_cas, scene, largeurFeuille, zoom, texte) => {
    expect(zoomLargeur(scene, largeurFeuille)).toBe(zoom);
    expect(texteZoom(zoomLargeur(scene, largeurFeuille))).toBe(texte);
  });
});

// Only the width fit is rounded (to 4 decimals); the height ratio is taken as it is.
describe("ajusté à la page", () => {
  it.each([
    ["la hauteur l'emporte sur un écran large", { largeur: 1100, hauteur: 700 }, PORTRAIT.largeur, 1123, 680 / 1123],
    [
      "la largeur l'emporte sur une scène haute et étroite",
      { largeur: 520, hauteur: 2000 },
      PORTRAIT.largeur,
      1123,
      0.6297,
    ],
    [
      "une feuille allongée par son contenu est vue entière",
      { largeur: 1100, hauteur: 700 },
      PORTRAIT.largeur,
      1600,
      680 / 1600,
    ],
    ["les deux côtés comptés 240 px au moins", { largeur: 60, hauteur: 60 }, PORTRAIT.largeur, 1123, 240 / 1123],
    ["jamais sous 20 %", { largeur: 1100, hauteur: 300 }, PORTRAIT.largeur, 3000, 0.2],
    ["jamais au-delà de 100 %", { largeur: 2400, hauteur: 2400 }, PAYSAGE.largeur, 794, 1],
  ])("%s", (_cas, scene, largeurFeuille, hauteurContenu, zoom) => {
    expect(zoomPage(scene, largeurFeuille, hauteurContenu)).toBe(zoom);
  });

  it("une page native prend la hauteur de son image à la largeur de la feuille", () => {
    expect(hauteurImage(PORTRAIT, { largeur: 1200, hauteur: 1800 })).toBe(1191);
    expect(hauteurImage(PAYSAGE, { largeur: 1400, hauteur: 700 })).toBe(561.5);
    // Not loaded yet: the sheet's own height.
    expect(hauteurImage(PORTRAIT, { largeur: 0, hauteur: 0 })).toBe(PORTRAIT.hauteur);
  });
});

describe("zoom manuel", () => {
  it.each([
    ["« + » depuis l'ajustement à 520 px", 0.6297, 1, 0.75, "75 %"],
    ["« − » depuis 75 %", 0.75, -1, 0.63, "63 %"],
    ["plafonné à 200 %", 1.95, 1, 2, "200 %"],
    ["plancher à 20 %", 0.25, -1, 0.2, "20 %"],
  ])("%s", (_cas, depart, sens, zoom, texte) => {
    expect(zoomPas(depart, sens as 1 | -1)).toBe(zoom);
    expect(texteZoom(zoomPas(depart, sens as 1 | -1))).toBe(texte);
  });
});

describe("réajustement et cadre", () => {
  it.each([
    [0.6297, 0.633, false],
    [0.6297, 0.626, false],
    [0.63, 0.635, true],
    [0.6297, 0.45, true],
  ])("de %f à %f retenu : %s", (actuel, calcule, retenu) => {
    expect(ajustementRetenu(actuel, calcule)).toBe(retenu);
  });

  it("le cadre mesure la feuille zoomée, arrondie au pixel supérieur", () => {
    expect(tailleCadre(PORTRAIT.largeur, PORTRAIT.hauteur, 0.6297)).toEqual({ largeur: 500, hauteur: 708 });
    expect(tailleCadre(PAYSAGE.largeur, 900, 0.75)).toEqual({ largeur: 843, hauteur: 675 });
  });
});
