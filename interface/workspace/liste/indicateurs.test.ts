import { describe, expect, it } from "vitest";
import { moduleParId } from "../../core/catalogue";
import type { Fiche } from "../../core/stockage";
import { indicateurs, ligneEnTete } from "./indicateurs";

const projets = moduleParId("module1");
const f = (id: string, montant_total: number, exemple: boolean, statut = "Devis envoyé"): Fiche => ({
  id,
  op_uuid: id,
  version_enregistrement: 1,
  cree_le: "",
  modifie_le: "",
  est_formation: false,
  est_exemple: exemple,
  montant_total,
  reste_a_payer: 0,
  statut,
});
const exemples = [f("e1", 100, true), f("e2", 200, true), f("e3", 300, true, "Recette client")];

describe("indicateurs et en-tête", () => {
  it.each([
    {
      cas: "trois exemples et une fiche réelle : seule la réelle compte",
      fiches: [...exemples, f("r", 50000, false)],
      valeurs: ["50\u00A0000 FCFA", "0 FCFA", "1", "1"],
      entete: "4 éléments",
    },
    {
      cas: "trois exemples seuls : ils comptent",
      fiches: exemples,
      valeurs: ["600 FCFA", "0 FCFA", "2", "3"],
      entete: "3 éléments (exemples)",
    },
    { cas: "aucune ligne", fiches: [], valeurs: ["0 FCFA", "0 FCFA", "0", "0"], entete: "0 élément" },
    { cas: "une ligne", fiches: [f("r", 1, false)], valeurs: ["1 FCFA", "0 FCFA", "1", "1"], entete: "1 élément" },
  ])("$cas", ({ fiches, valeurs, entete }) => {
    expect(indicateurs(projets, fiches, "FCFA").map((i) => i.valeur)).toEqual(valeurs);
    expect(ligneEnTete(fiches, true)).toBe(entete);
  });

  it("sans droit d'écriture : « · Lecture seule »", () => {
    expect(ligneEnTete(exemples, false)).toBe("3 éléments (exemples) · Lecture seule");
  });
});
