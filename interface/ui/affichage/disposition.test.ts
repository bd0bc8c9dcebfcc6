import { describe, expect, it } from "vitest";
import { clavierOuvert, estDispositionTelephone } from "./disposition";

describe("phone layout", () => {
  it.each([
    [{ largeur: 639, hauteur: 900, pointeurGrossier: false }, true],
    [{ largeur: 640, hauteur: 900, pointeurGrossier: false }, false],
    [{ largeur: 700, hauteur: 800, pointeurGrossier: true }, false],
    [{ largeur: 700, hauteur: 450, pointeurGrossier: true }, true],
    [{ largeur: 700, hauteur: 450, pointeurGrossier: false }, false],
    [{ largeur: 900, hauteur: 420, pointeurGrossier: true }, true],
    [{ largeur: 900, hauteur: 420, pointeurGrossier: false }, false],
    [{ largeur: 850, hauteur: 400, pointeurGrossier: true }, true],
    [{ largeur: 921, hauteur: 400, pointeurGrossier: true }, false],
    [{ pointeurGrossier: true }, false],
  ])("%j → %s", (fenetre, attendu) => expect(estDispositionTelephone(fenetre)).toBe(attendu));
});

describe("on-screen keyboard", () => {
  const etroite = { largeurFenetre: 400, hauteurFenetre: 800 };
  it.each([
    [{ ...etroite, focalise: { balise: "INPUT", type: "text" } }, true],
    [{ ...etroite, focalise: { balise: "INPUT" } }, true],
    [{ ...etroite, focalise: { balise: "INPUT", type: "checkbox" } }, false],
    [{ ...etroite, focalise: { balise: "INPUT", type: "range" } }, false],
    [{ ...etroite, focalise: { balise: "TEXTAREA" } }, true],
    [{ ...etroite, focalise: { balise: "BUTTON" } }, false],
    [{ ...etroite, focalise: null, hauteurVisible: 600 }, true],
    [{ ...etroite, focalise: null, hauteurVisible: 700 }, false],
    [{ largeurFenetre: 640, hauteurFenetre: 800, focalise: { balise: "INPUT" }, hauteurVisible: 300 }, false],
  ])("%j → %s", (mesures, attendu) => expect(clavierOuvert(mesures)).toBe(attendu));
});
