import { describe, expect, it } from "vitest";
import { analyserDate, dateDuJour, isoVersDate, masquerSaisieDate, segmentDate, verifierSaisieDate } from "./dates";

const FORMAT = "Format attendu : JJ/MM/AAAA (ex. 20/11/2026).";
const MOIS = "Le mois doit être compris entre 01 et 12.";
const ANNEE = "L'année doit être comprise entre 1900 et 2100.";
const JOUR = "Le jour doit être compris entre 01 et 31.";
const OBLIGATOIRE = "La date est obligatoire (format JJ/MM/AAAA).";
const inexistante = (texte: string) => "La date " + texte + " n'existe pas dans le calendrier.";

describe("analyserDate", () => {
  it.each([
    ["20/11/2026", "2026-11-20"],
    ["29/02/2028", "2028-02-29"],
    ["01/01/1900", "1900-01-01"],
    ["31/12/2100", "2100-12-31"],
    [" 20/11/2026 ", "2026-11-20"],
  ])("accepte %j comme %s", (texte, iso) => {
    expect(analyserDate(texte)).toEqual({ valide: true, iso });
  });

  it.each([
    ["31/02/2026", inexistante("31/02/2026")],
    ["29/02/2100", inexistante("29/02/2100")],
    ["29/02/2026", inexistante("29/02/2026")],
    ["31/04/2026", inexistante("31/04/2026")],
    ["00/01/2026", inexistante("00/01/2026")],
    ["  31/04/2026 ", inexistante("31/04/2026")],
    ["1/2/2026", FORMAT],
    ["20-11-2026", FORMAT],
    ["20/11/26", FORMAT],
    ["", FORMAT],
    ["20/13/2026", MOIS],
    ["20/13/1899", MOIS],
    ["20/00/2026", MOIS],
    ["20/11/1899", ANNEE],
    ["20/11/2101", ANNEE],
  ])("refuse %j", (texte, erreur) => {
    expect(analyserDate(texte)).toEqual({ valide: false, erreur });
  });
});

describe("verifierSaisieDate", () => {
  it.each([
    ["", false],
    ["2", false],
    ["20/1", false],
    ["20/11/202", false],
    ["   ", false],
  ])("laisse passer %j incomplet", (texte, obligatoire) => {
    expect(verifierSaisieDate(texte, obligatoire)).toEqual({ valide: true });
  });

  it.each([
    ["", true, OBLIGATOIRE],
    ["  ", true, OBLIGATOIRE],
    ["00", false, JOUR],
    ["00/0", false, JOUR],
    ["00/01/2026", false, JOUR],
    ["32", false, JOUR],
    ["20/13", false, MOIS],
    ["20/00/2", false, MOIS],
    ["31/02/2026", false, inexistante("31/02/2026")],
    ["20/11/1899", false, ANNEE],
  ])("arrête %j (obligatoire %s)", (texte, obligatoire, erreur) => {
    expect(verifierSaisieDate(texte, obligatoire)).toEqual({ valide: false, erreur });
  });

  it("donne le résultat strict une fois dix caractères saisis", () => {
    expect(verifierSaisieDate("20/11/2026")).toEqual({ valide: true, iso: "2026-11-20" });
  });
});

describe("masquerSaisieDate", () => {
  it.each([
    ["2", "2"],
    ["20", "20"],
    ["201", "20/1"],
    ["2011", "20/11"],
    ["20112", "20/11/2"],
    ["201120", "20/11/20"],
    ["2011202", "20/11/202"],
    ["20112026", "20/11/2026"],
    ["201120261", "20/11/2026"],
    ["20/11/20261", "20/11/2026"],
    ["2026-11-20", "20/11/2026"],
    [" 2026-11-20T08:00:00Z", "20/11/2026"],
    ["ab1c2", "12"],
    ["", ""],
  ])("met %j en forme %j", (texte, attendu) => {
    expect(masquerSaisieDate(texte)).toBe(attendu);
  });
});

describe("segmentDate", () => {
  it.each([
    [0, 0, 2],
    [2, 0, 2],
    [3, 3, 5],
    [5, 3, 5],
    [6, 6, 10],
    [10, 6, 10],
  ])("le curseur en %i sélectionne %i-%i", (position, debut, fin) => {
    expect(segmentDate(position)).toEqual({ debut, fin });
  });
});

describe("isoVersDate", () => {
  it.each([
    ["2026-11-20", "20/11/2026"],
    ["2026-11-20T23:30:00.000Z", "20/11/2026"],
    ["20/11/2026", "20/11/2026"],
    [" 2026-11-20", " 2026-11-20"],
    ["", ""],
  ])("change %j en %j", (texte, attendu) => {
    expect(isoVersDate(texte)).toBe(attendu);
  });
});

describe("dateDuJour", () => {
  it.each([
    [new Date(2027, 2, 1, 0, 0, 0), "01/03/2027"],
    [new Date(2026, 10, 20, 23, 59, 59), "20/11/2026"],
  ])("donne le jour local de %s", (maintenant, attendu) => {
    expect(dateDuJour(maintenant)).toBe(attendu);
  });
});
