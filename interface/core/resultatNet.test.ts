import { describe, expect, it } from "vitest";
import { caisse } from "./catalogue/caisse";
import { NATURES_ENTREE, NATURES_SORTIE, bilanCaisse, sensMouvement } from "./resultatNet";

describe("recettes et dépenses selon la nature", () => {
  it("range chaque nature du registre d'un seul côté, et aucune autre", () => {
    const natures = caisse.champs.find((c) => c.cle === "type_operation")!.options!;
    expect([...NATURES_ENTREE, ...NATURES_SORTIE].sort()).toEqual([...natures].sort());
    expect(natures.map(sensMouvement)).toEqual(["entree", "entree", "entree", "sortie", "sortie", "sortie"]);
  });

  it.each([
    ["les exemples", caisse.exemples, { entrees: 410000, sorties: 28000, net: 382000 }],
    [
      "une annulée, une nature inconnue et un montant illisible",
      [
        { type_operation: "Solde livraison projet", montant: 100000, statut: "Annulée" },
        { type_operation: "Remboursement", montant: 5000, statut: "Encaissée" },
        { type_operation: "Frais pro / Déplacement client", montant: "abc", statut: "Rapprochée" },
        { type_operation: "Maintenance / Hébergement", montant: "15000", statut: "Encaissée" },
      ],
      { entrees: 15000, sorties: 0, net: 15000 },
    ],
    [
      "plus de dépenses que de recettes",
      [
        { type_operation: "Fibre / Outils / Matériel dev", montant: 60000 },
        { type_operation: "Acompte projet encaissé", montant: 25000 },
      ],
      { entrees: 25000, sorties: 60000, net: -35000 },
    ],
  ])("%s", (_cas, fiches, attendu) => {
    expect(bilanCaisse(fiches)).toEqual(attendu);
  });
});
