import { describe, expect, it } from "vitest";
import { MODULES } from "../../../core/catalogue";
import { champsAExpliquer, documentAssocie } from "./contenu";

const projets = MODULES[0]!;

describe("module help page", () => {
  it("the projects register lists its required fields in order and names its first document", () => {
    // Neither the computed amounts nor the optional notes are required.
    expect(champsAExpliquer(projets)).toEqual([
      "N° devis / projet",
      "Date démarrage",
      "Date livraison cible",
      "Client PME / Commerce",
      "Livrable & périmètre",
      "Type de projet",
      "Nb jalons / packs",
      "Tarif unitaire",
      "Acompte / Encaissé",
      "Paiement",
      "Avancement",
    ]);
    expect(documentAssocie(projets)).toBe("Devis détaillé et procès-verbal de livraison projet digital A4");
  });

  it("a module without required fields or documents falls back to its first four fields and a plain A4", () => {
    const nu = { ...projets, champs: projets.champs.map((c) => ({ ...c, obligatoire: false })), documents: [] };
    expect(champsAExpliquer(nu)).toEqual([
      "N° devis / projet",
      "Date démarrage",
      "Date livraison cible",
      "Client PME / Commerce",
    ]);
    expect(documentAssocie(nu)).toBe("Document A4");
  });
});
