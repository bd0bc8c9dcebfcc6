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
});
