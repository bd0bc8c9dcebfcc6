import { describe, expect, it } from "vitest";
import { entetesConflit, lignesConflit, situationConflit, titreConflits } from "./presentationConflit";
import type { Conflit } from "./types";

const conflit = (table: string, local: Record<string, unknown>, distant: Record<string, unknown>): Conflit => ({
  table,
  id: "3f2b8c1e-9d4a-4e7b-a1c2-0d9e8f7a6b5c",
  local: { id: "3f2b8c1e-9d4a-4e7b-a1c2-0d9e8f7a6b5c", ...local },
  distant: { id: "3f2b8c1e-9d4a-4e7b-a1c2-0d9e8f7a6b5c", ...distant },
  source: "paquet",
});

describe("the conflict dialog's texts", () => {
  it.each([
    [1, "Conflit de synchronisation (1 restant)"],
    [3, "Conflit de synchronisation (3 restants)"],
  ])("title with %i pending", (n, titre) => expect(titreConflits(n)).toBe(titre));

  it("names the module, or the table when no module has it, and cuts the id to 12", () => {
    expect(situationConflit(conflit("clients_pme_dev", {}, {}))).toBe(
      "Module : Portefeuille clients PME, commerces, associations et prospects digitaux · Fiche 3f2b8c1e-9d4 · ",
    );
    expect(situationConflit(conflit("inconnue", {}, {}))).toBe("Module : inconnue · Fiche 3f2b8c1e-9d4 · ");
    expect(situationConflit(conflit("pieces", {}, {}))).toBe("Module : Devis & Factures · Fiche 3f2b8c1e-9d4 · ");
  });

  it("heads the columns with each side's version, 1 when missing", () => {
    expect(entetesConflit(conflit("projets_freelance", { version_enregistrement: 4 }, {}))).toEqual([
      "Champ",
      "Ma version locale (v4)",
      "Version distante / Maître (v1)",
    ]);
    // A piece counts its versions in `version`.
    expect(entetesConflit(conflit("pieces", { version: 3 }, { version: 4 })).slice(1)).toEqual([
      "Ma version locale (v3)",
      "Version distante / Maître (v4)",
    ]);
  });
});

describe("lignesConflit", () => {
  it("lists the local members first, then the other's, without metadata, with labels and differences", () => {
    const lignes = lignesConflit(
      conflit(
        "projets_freelance",
        {
          op_uuid: "a",
          version_enregistrement: 4,
          statut: "Devis envoyé",
          nom_client: "Clinique",
          quantite: 2,
          cree_le: "x",
          modifie_le: "y",
          est_exemple: false,
          est_formation: false,
        },
        { statut: "Livré & Soldé", nom_client: "Clinique", quantite: null, champ_libre: { a: 1 }, op_uuid: "b" },
      ),
    );
    expect(lignes.map((l) => [l.libelle, l.local, l.distant, l.differente])).toEqual([
      ["Avancement", "Devis envoyé", "Livré & Soldé", true],
      ["Client PME / Commerce", "Clinique", "Clinique", false],
      ["Nb jalons / packs", "2", "—", true],
      ["champ_libre", "—", '{"a":1}', true],
    ]);
  });
});

describe("a piece in conflict", () => {
  it("compares client, subject, due date and lines rather than the stored members", () => {
    const piece = (objet: string, prix: number) => ({
      etat: "brouillon",
      version: 2,
      contenu: {
        type: "facture",
        client: { nom: "Clinique Espoir" },
        objet,
        echeance: "2027-01-14",
        lignes: [{ designation: "Site vitrine", quantite: 1, prixUnitaire: prix }],
      },
    });
    const lignes = lignesConflit(conflit("pieces", piece("Téléphone", 90_000), piece("Poste", 90_000)));
    expect(lignes.map((l) => [l.libelle, l.local, l.distant, l.differente])).toEqual([
      ["Type", "Facture", "Facture", false],
      ["Client", "Clinique Espoir", "Clinique Espoir", false],
      ["Objet", "Téléphone", "Poste", true],
      ["Échéance", "14/01/2027", "14/01/2027", false],
      ["Lignes", "Site vitrine : 1 × 90000", "Site vitrine : 1 × 90000", false],
    ]);
  });
});
