import { describe, expect, it } from "vitest";
import { MODULES } from "./catalogue";
import { afficherNombreSaisi, estChampMontant, formaterMontant, lireNombreSaisi } from "./nombres";

const NBSP = "\u00A0";
const NNBSP = "\u202F";
const points = (texte: string) => [...texte].map((c) => c.codePointAt(0));

describe("lireNombreSaisi", () => {
  it.each([
    ["1 250 000", false, 1250000],
    [`1${NBSP}250${NNBSP}000`, false, 1250000],
    ["-500", false, -500],
    ["1.000", false, 1000],
    ["12,5", false, 125],
    ["12,5", true, 12.5],
    ["12 FCFA", false, 12],
    ["-", false, ""],
    [".", true, ""],
    ["-.", true, ""],
    ["", false, ""],
    ["abc", false, ""],
    ["5-3", false, ""],
    ["1.2.3", true, ""],
  ])("lit %j (décimales %s) comme %j", (texte, decimales, attendu) => {
    expect(lireNombreSaisi(texte, decimales)).toBe(attendu);
  });
});

describe("afficherNombreSaisi", () => {
  it.each([
    [1250000, false, `1${NNBSP}250${NNBSP}000`],
    [1250000, true, "1250000"],
    ["1 250 000", true, "1 250 000"],
    ["1 250 000", false, `1${NNBSP}250${NNBSP}000`],
    [-1234.9, false, `-1${NNBSP}234`],
    ["12,7", false, "12"],
    [999, false, "999"],
    [0, false, "0"],
    ["abc", false, "abc"],
    ["", false, ""],
    [undefined, false, ""],
    [null, true, ""],
  ])("affiche %j (focus %s) comme %j", (valeur, focus, attendu) => {
    expect(afficherNombreSaisi(valeur, focus)).toBe(attendu);
  });

  it("sépare les groupes par des espaces fines insécables seulement", () => {
    expect(points(afficherNombreSaisi(1250000, false))).toEqual([
      0x31, 0x202f, 0x32, 0x35, 0x30, 0x202f, 0x30, 0x30, 0x30,
    ]);
  });
});

describe("formaterMontant", () => {
  it.each([
    [1250000, undefined, `1${NBSP}250${NBSP}000 FCFA`],
    ["1250000", "FCFA", `1${NBSP}250${NBSP}000 FCFA`],
    [999, "CDF", "999 CDF"],
    [1000, undefined, `1${NBSP}000 FCFA`],
    [2.5, undefined, "3 FCFA"],
    [-2.5, undefined, "-2 FCFA"],
    [-1234567.6, undefined, `-1${NBSP}234${NBSP}568 FCFA`],
    [-0.4, undefined, "0 FCFA"],
    ["", undefined, "0 FCFA"],
    ["abc", undefined, "0 FCFA"],
    [undefined, undefined, "0 FCFA"],
    [Number.NaN, undefined, "0 FCFA"],
    [1e21, undefined, `1${NBSP}000${NBSP}000${NBSP}000${NBSP}000${NBSP}000${NBSP}000${NBSP}000 FCFA`],
  ])("écrit %j (%s) comme %j", (valeur, devise, attendu) => {
    expect(formaterMontant(valeur, devise)).toBe(attendu);
  });

  it("met des espaces insécables entre les groupes et une espace ordinaire avant le libellé", () => {
    const p = points(formaterMontant(1250000));
    expect([p[1], p[5], p[9]]).toEqual([0xa0, 0xa0, 0x20]);
    expect(p.filter((c) => c === 0x202f)).toEqual([]);
  });
});

describe("estChampMontant", () => {
  it("trouve exactement les champs montant des cinq modules", () => {
    const cles = new Set(
      MODULES.flatMap((m) => m.champs.filter((c) => estChampMontant(c.cle, c.type)).map((c) => c.cle)),
    );
    expect([...cles].sort()).toEqual(["montant", "montant_total", "montant_verse", "prix_unitaire", "reste_a_payer"]);
  });

  it.each([
    ["cout_revient", "calcule", true],
    ["recette_nette", "calcule", true],
    ["valeur_stock", "calcule", true],
    ["nb_jours", "calcule", false],
    ["total_ventes", "texte", false],
    ["quantite", "entier", false],
    ["acompte", "montant", true],
  ] as const)("%s de type %s : %s", (cle, type, attendu) => {
    expect(estChampMontant(cle, type)).toBe(attendu);
  });
});
