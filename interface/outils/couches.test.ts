import { describe, expect, it } from "vitest";
import { importsInterdits } from "./couches.mjs";

describe("the layer order", () => {
  it.each([
    ["security/x.ts", 'import { a } from "../shell/CoquilleTravail";', ["shell"]],
    ["core/stockage/x.ts", 'import type { S } from "../../profil/structure";', ["profil"]],
    ["hote/x.ts", 'export { b } from "../ui/Icone";', ["ui"]],
    ["documents/x.ts", 'const m = import("../security/roles");', ["security"]],
    ["workspace/x.tsx", 'import "../shell/style.css";', ["shell"]],
    ["security/x.ts", 'import { d } from "../documents/pdf";', ["documents"]],
  ])("refuses %s importing upward or sideways", (chemin, texte, vers) => {
    expect(importsInterdits(chemin, texte).map((f) => f.vers)).toEqual(vers);
  });

  it("lets a layer import downward, within itself and from packages", () => {
    const texte = [
      'import { h } from "preact";',
      'import { a } from "../../core/catalogue";',
      'import { b } from "../liste/canal";',
      'import { c } from "../../documents/pdf";',
      'import { d } from "../../ui/Dialogue";',
    ].join("\n");
    expect(importsInterdits("workspace/fiche/x.tsx", texte)).toEqual([]);
  });

  it.each([
    ["hote/hote.ts", 'import { installerBureau } from "./essais/fauxHotes";'],
    ["workspace/liste/x.tsx", 'import { fauxMagasin } from "../../ui/essais/fauxMagasin";'],
    ["sync/x.ts", 'export { SCENARIOS } from "./essais/scenariosPaquets";'],
    ["core/x.ts", 'import { a } from "./stockage/fiches.test";'],
    ["security/x.ts", 'import { randomBytes } from "node:crypto";'],
    ["core/stockage/x.ts", 'import "fake-indexeddb/auto";'],
    ["ui/x.ts", 'import { vi } from "vitest";'],
  ])("keeps test material out of the product file %s", (chemin, texte) => {
    expect(importsInterdits(chemin, texte).map((f) => f.vers)).toEqual(["essais"]);
  });

  it("lets tests and test material use test material and test packages, in the layers' order", () => {
    const texte = [
      'import "fake-indexeddb/auto";',
      'import { vi } from "vitest";',
      'import { nouvelleBaseDeTest } from "../../core/essais/baseDeTest";',
      'import { installerBureau } from "../../hote/essais/fauxHotes";',
    ].join("\n");
    expect(importsInterdits("security/sauvegarde/x.test.ts", texte)).toEqual([]);
    expect(importsInterdits("security/essais/x.ts", texte.replaceAll("../../", "../"))).toEqual([]);
    expect(importsInterdits("hote/essais/x.ts", 'import { a } from "../../shell/Application";')).toEqual([
      { de: "hote", vers: "shell", specificateur: "../../shell/Application" },
    ]);
  });
});
