import { describe, expect, it } from "vitest";
import { rangApresTouche } from "./clavierRadio";

describe("touches d'un groupe radio", () => {
  it.each([
    ["ArrowRight", 0, 1],
    ["ArrowDown", 0, 1],
    ["ArrowRight", 1, 0],
    ["ArrowLeft", 0, 1],
    ["ArrowUp", 1, 0],
    ["Home", 1, 0],
    ["Home", 0, 0],
    ["End", 0, 1],
    ["End", 1, 1],
  ])("%s depuis le choix %i : choix %i", (touche, rang, attendu) => {
    expect(rangApresTouche(touche, rang, 2)).toBe(attendu);
  });

  it("trois choix : les flèches font le tour, Fin va au dernier", () => {
    expect(rangApresTouche("ArrowLeft", 0, 3)).toBe(2);
    expect(rangApresTouche("ArrowRight", 2, 3)).toBe(0);
    expect(rangApresTouche("End", 0, 3)).toBe(2);
  });

  it.each(["Tab", "Enter", " ", "a", "PageDown"])("« %s » laissée au navigateur", (touche) => {
    expect(rangApresTouche(touche, 0, 2)).toBeNull();
  });
});
