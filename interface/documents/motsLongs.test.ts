import { describe, expect, it } from "vitest";
import { COUPURE, couperMotsLongs, largeursEnPoints } from "./motsLongs";

describe("words too long for their cell", () => {
  it.each([
    ["ordinary words", "Site vitrine responsive et chatbot WhatsApp"],
    ["a long word that may still fit", "Anticonstitutionnellement"],
    ["a long address with spaces around", "voir https://exemple.cg/projets/2026 demain"],
  ])("leaves %s alone", (_cas, texte) => {
    expect(couperMotsLongs(texte, 80, 8)).toBe(texte);
  });

  it("cuts only the run that cannot fit, into pieces a line long, losing nothing", () => {
    const run = "x".repeat(500) + "😀é".repeat(20);
    const texte = `avant ${run} après`;
    const coupe = couperMotsLongs(texte, 80, 8);
    expect(coupe.replaceAll(COUPURE, "")).toBe(texte);
    const morceaux = coupe.split(" ")[1]!.split(COUPURE);
    expect(morceaux.length).toBeGreaterThan(20);
    expect(Math.max(...morceaux.map((m) => Array.from(m).length))).toBe(Math.floor(80 / (8 * 0.55)));
    expect(coupe).not.toMatch(/\uD83D(?!\uDE00)/);
  });

  it.each([
    [
      ["*", "*"],
      [300, 300],
    ],
    [
      ["20%", "*", "*"],
      [120, 240, 240],
    ],
    [
      ["50%", "50%"],
      [300, 300],
    ],
    [undefined, [200, 200, 200]],
  ] as const)("columns %j over 600 pt", (largeurs, attendu) => {
    expect(largeursEnPoints(600, attendu.length, largeurs)).toEqual(attendu);
  });
});
