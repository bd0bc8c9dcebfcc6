import { describe, expect, it } from "vitest";
import type { DescriptionDocument, Orientation } from "../description";
import { alignementTotaux, margeDensite, reglageCorps, reglageEntete } from "./cellules";
import { nombrePages, pageApercu } from "./pagination";

function description(nombreLignes: number, orientation: Orientation, plus: Partial<DescriptionDocument> = {}) {
  const d: DescriptionDocument = {
    titre: "Projets",
    dateDocument: "12/03/2026",
    structure: {
      nomOrganisme: "Studio Awa Digital",
      niveaux: [],
      mentionsDroite: "",
      afficherLogo: false,
      villeSignature: "Brazzaville",
      signataireFonction: "Le Responsable",
      signataireTitre: "",
      signataireNom: "",
      apposerSignature: false,
      apposerCachet: false,
    },
    entetes: ["N°", "Client", "Montant"],
    lignes: Array.from({ length: nombreLignes }, (_, i) => [`PRO-${i + 1}`, `Client ${i + 1}`, "100 000 FCFA"]),
    ligneTotaux: ["Total", "", "1 700 000 FCFA"],
    signable: true,
    orientation,
  };
  return { ...d, ...plus };
}

describe("pages de l'aperçu", () => {
  it.each([
    [17, "portrait", 2],
    [16, "portrait", 1],
    [33, "portrait", 3],
    [11, "landscape", 2],
    [10, "landscape", 1],
    [0, "portrait", 1],
    [0, "landscape", 1],
  ] as const)("%i lignes en %s : %i page(s)", (lignes, orientation, pages) => {
    expect(nombrePages(lignes, orientation)).toBe(pages);
  });

  it("17 lignes en portrait : 16 puis 1, totaux et signature sur la dernière seulement", () => {
    const d = description(17, "portrait");
    const [premiere, seconde] = [pageApercu(d, 0), pageApercu(d, 1)];
    expect(premiere).toMatchObject({ numero: 1, total: 2, avecTotaux: false, avecSignature: false });
    expect(premiere.lignes.map((l) => l.indexDocument)).toEqual([...Array(16).keys()]);
    expect(seconde).toMatchObject({ numero: 2, total: 2, avecTotaux: true, avecSignature: true });
    expect(seconde.lignes).toEqual([{ indexDocument: 16, cellules: ["PRO-17", "Client 17", "100 000 FCFA"] }]);
  });

  it("sans lignes : une page avec ses totaux et sa signature ; un index hors bornes revient dans le document", () => {
    expect(pageApercu(description(0, "landscape"), 0)).toMatchObject({
      numero: 1,
      total: 1,
      lignes: [],
      avecTotaux: true,
    });
    expect(pageApercu(description(11, "landscape"), 5)).toMatchObject({ numero: 2, total: 2 });
    expect(pageApercu(description(11, "landscape"), -1)).toMatchObject({ numero: 1 });
  });

  it("pas de totaux vides ni de signature sur un document non signable", () => {
    expect(pageApercu(description(3, "portrait", { ligneTotaux: [] }), 0).avecTotaux).toBe(false);
    expect(pageApercu(description(3, "portrait", { ligneTotaux: undefined }), 0).avecTotaux).toBe(false);
    expect(pageApercu(description(3, "portrait", { signable: false }), 0).avecSignature).toBe(false);
  });
});

describe("réglages effectifs des cellules", () => {
  const reglee = description(17, "portrait", {
    alignements: ["center", "left", "right"],
    alignementsEntetes: [{ h: "left", pad: "compact" }, {}, { v: "bottom" }],
    alignementsCellules: Object.assign(Array<never>(17), { 16: [{}, { h: "right", v: "top", pad: "confort" }] }),
    densiteTableau: "compact",
  });

  it.each([
    ["cellule réglée, lue à sa place dans le document", 16, 1, { h: "right", v: "top", pad: "confort" }],
    ["cellule vide : la colonne, le milieu, la densité", 16, 0, { h: "center", v: "middle", pad: "compact" }],
    [
      "même colonne sur la première page : pas le réglage de la ligne 17",
      0,
      1,
      { h: "left", v: "middle", pad: "compact" },
    ],
    ["colonne sans cellule réglée", 16, 2, { h: "right", v: "middle", pad: "compact" }],
  ])("%s", (_cas, ligne, colonne, attendu) => {
    expect(reglageCorps(reglee, ligne, colonne)).toEqual(attendu);
  });

  it("la première ligne de la page 2 porte le réglage de la 17e ligne du document", () => {
    const ligne = pageApercu(reglee, 1).lignes[0]!;
    expect(reglageCorps(reglee, ligne.indexDocument, 1)).toEqual({ h: "right", v: "top", pad: "confort" });
  });

  it.each([
    [0, { h: "left", v: "middle", pad: "compact" }],
    [1, { h: "left", v: "middle", pad: "compact" }],
    [2, { h: "right", v: "bottom", pad: "compact" }],
  ])("en-tête %i", (colonne, attendu) => {
    expect(reglageEntete(reglee, colonne)).toEqual(attendu);
  });

  it("sans aucun réglage : à gauche, au milieu, densité normale ; totaux à gauche puis à droite", () => {
    const nue = description(2, "portrait");
    expect(reglageEntete(nue, 1)).toEqual({ h: "left", v: "middle", pad: "normal" });
    expect(reglageCorps(nue, 1, 2)).toEqual({ h: "left", v: "middle", pad: "normal" });
    expect([0, 1, 2].map((j) => alignementTotaux(nue, j))).toEqual(["left", "right", "right"]);
    expect([0, 1, 2].map((j) => alignementTotaux(reglee, j))).toEqual(["center", "left", "right"]);
  });

  it.each([
    ["compact", "6px 9px"],
    ["normal", "10px 12px"],
    ["confort", "14px 16px"],
  ] as const)("marges %s : %s", (densite, marge) => {
    expect(margeDensite(densite)).toBe(marge);
  });
});
