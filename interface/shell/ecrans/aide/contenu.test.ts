import { describe, expect, it } from "vitest";
import { MODULES } from "../../../core/catalogue";
import { champsAExpliquer, documentAssocie } from "./contenu";

const projets = MODULES[0]!;

describe("module help page", () => {
  it("the projects register lists its required fields in order and names its first document", () => {
    const champs = champsAExpliquer(projets);
    expect(champs[0]).toBe("N° devis / projet");
    expect(champs[champs.length - 1]).toBe("Avancement");
    expect(champs).toEqual(projets.champs.filter((c) => c.obligatoire).map((c) => c.libelle));
    expect(documentAssocie(projets)).toBe("Devis détaillé et procès-verbal de livraison projet digital A4");
  });

  it("a module without required fields or documents falls back to its first four fields and a plain A4", () => {
    const nu = { ...projets, champs: projets.champs.map((c) => ({ ...c, obligatoire: false })), documents: [] };
    expect(champsAExpliquer(nu)).toEqual(projets.champs.slice(0, 4).map((c) => c.libelle));
    expect(documentAssocie(nu)).toBe("Document A4");
  });
});
