import { describe, expect, it } from "vitest";
import { MODULES } from "../catalogue";
import { ouvrirBase } from "./base";
import { nouvelleBaseDeTest } from "../essais/baseDeTest";
import { dispositionBase, dispositionTableModule } from "./disposition";

describe("disposition de la base", () => {
  it("suit la règle pour les cinq registres, tables système d'abord", () => {
    const meta = ["cree_le", "est_exemple", "est_formation"];
    expect(dispositionBase(MODULES).map((t) => [t.nom, t.cle, t.index])).toEqual([
      ["comptes", "id", ["identifiant", "role", "actif"]],
      ["parametres", "cle", []],
      ["journal", "id", ["horodatage", "action", "cible"]],
      ["meta", "cle", []],
      ["formation", "id", ["apprenant_id", "module_id", "etat"]],
      ["projets_freelance", "id", [...meta, "numero_projet", "date_debut", "nom_client", "intitule_projet"]],
      ["offres_services_dev", "id", [...meta, "code_offre", "intitule_offre", "categorie", "delai_livraison"]],
      ["hebergements_domaines", "id", [...meta, "code_service", "date_echeance", "nom_client", "domaine_service"]],
      ["clients_pme_dev", "id", [...meta, "code_client", "nom_organisation", "type_structure", "interlocuteur"]],
      [
        "caisse_freelance_dev",
        "id",
        [...meta, "numero_piece", "date_operation", "type_operation", "libelle_operation"],
      ],
      ["pieces", "id", ["numero", "etat", "pieceLiee", "cree_le"]],
      ["reglements", "id", ["pieceId"]],
      ["numerotation", "cle", []],
    ]);
  });

  it("écarte les colonnes vides et répétées", () => {
    expect(dispositionTableModule({ table: "t", colonnes: ["a", "", "cree_le", "a", "b"] }).index).toEqual([
      "cree_le",
      "est_exemple",
      "est_formation",
      "a",
    ]);
  });

  it("crée la base zivaro_com_zivaro_orbelle en version 2 avec ses tables et index", async () => {
    await nouvelleBaseDeTest();
    const base = await ouvrirBase();
    expect([base.name, base.version]).toEqual(["zivaro_com_zivaro_orbelle", 2]);
    expect([...base.objectStoreNames].sort()).toEqual(
      dispositionBase(MODULES)
        .map((t) => t.nom)
        .sort(),
    );
    const tx = base.transaction("caisse_freelance_dev");
    expect(tx.store.keyPath).toBe("id");
    expect([...tx.store.indexNames].sort()).toEqual(dispositionTableModule(MODULES[4]!).index.sort());
  });
});
