import { describe, expect, it } from "vitest";
import {
  entetesConflit,
  lignesConflit,
  situationConflit,
  texteConflitsEnAttente,
  texteIdentiques,
  titreConflits,
} from "./presentationConflit";
import type { Conflit } from "./types";

const ID = "3f2b8c1e-9d4a-4e7b-a1c2-0d9e8f7a6b5c";

const conflit = (
  table: string,
  local: Record<string, unknown>,
  distant: Record<string, unknown>,
  autre: Partial<Conflit> = {},
): Conflit => ({
  table,
  id: ID,
  local: { id: ID, ...local },
  distant: { id: ID, ...distant },
  source: "paquet",
  ...autre,
});

describe("the conflict dialog's texts", () => {
  it.each([
    [1, "Conflit de synchronisation (1 restant)", "1 conflit en attente", "1 champ identique sur les deux versions"],
    [
      3,
      "Conflit de synchronisation (3 restants)",
      "3 conflits en attente",
      "3 champs identiques sur les deux versions",
    ],
  ])("with %i", (n, titre, attente, identiques) => {
    expect(titreConflits(n)).toBe(titre);
    expect(texteConflitsEnAttente(n)).toBe(attente);
    expect(texteIdentiques(n)).toBe(identiques);
  });

  const projet = { numero_projet: "ORB-PRJ-2026-0042", date_debut: "18/11/2026", nom_client: "Clinique Espoir" };
  it.each([
    [
      "the reference and the first text column",
      conflit("projets_freelance", projet, {}),
      "ORB-PRJ-2026-0042 — Clinique Espoir",
    ],
    [
      "the other side when this one is deleted",
      conflit("projets_freelance", {}, projet, { supprime: "local" }),
      "ORB-PRJ-2026-0042 — Clinique Espoir",
    ],
    ["the reference alone", conflit("projets_freelance", { numero_projet: "ORB-PRJ-7" }, {}), "ORB-PRJ-7"],
    ["no words at all, never the id", conflit("projets_freelance", {}, {}), "sans référence"],
  ])("names the record by %s", (_cas, c, nom) => {
    expect(situationConflit(c)).toBe(`Module : Projets & Devis · Fiche ${nom} · `);
  });

  it("names a table no module has by itself", () => {
    expect(situationConflit(conflit("inconnue", {}, {}))).toBe("Module : inconnue · Fiche sans référence · ");
  });

  it.each([
    ["wifi", {}, "Poste principal — version 1"],
    ["paquet", {}, "Fichier importé — version 1"],
    ["appareil", { origine: "awa (iPhone / iPad)" }, "awa (iPhone / iPad) — version 1"],
    ["appareil", { supprime: "distant" as const, origine: "awa" }, "awa — fiche supprimée"],
  ] as const)("heads a %s conflict's columns with each device", (source, autre, distant) => {
    const c = conflit("projets_freelance", { version_enregistrement: 4 }, {}, { source, ...autre });
    expect(entetesConflit(c)).toEqual(["Champ", "Cet appareil — version 4", distant]);
  });
});

describe("lignesConflit", () => {
  it("puts the differing fields first, formats amounts and dates, leaves metadata out", () => {
    const lignes = lignesConflit(
      conflit(
        "projets_freelance",
        {
          op_uuid: "a",
          version_enregistrement: 4,
          nom_client: "Clinique",
          statut: "Devis envoyé",
          quantite: 2,
          montant_verse: 250000,
          date_debut: "2026-11-18",
          cree_le: "x",
          modifie_le: "y",
          est_exemple: false,
          est_formation: false,
        },
        {
          nom_client: "Clinique",
          statut: "Livré & Soldé",
          quantite: null,
          montant_verse: "250000",
          date_debut: "19/11/2026",
          champ_libre: { a: 1 },
          op_uuid: "b",
        },
      ),
      "XAF",
    );
    expect(lignes.map((l) => [l.libelle, l.local, l.distant, l.differente])).toEqual([
      ["Avancement", "Devis envoyé", "Livré & Soldé", true],
      ["Nb jalons / packs", "2", "—", true],
      ["Date démarrage", "18/11/2026", "19/11/2026", true],
      ["champ_libre", "—", '{"a":1}', true],
      ["Client PME / Commerce", "Clinique", "Clinique", false],
      ["Acompte / Encaissé", "250\u00A0000 XAF", "250\u00A0000 XAF", false],
    ]);
  });
});

describe("a piece in conflict", () => {
  const piece = (objet: string, version: number) => ({
    etat: "brouillon",
    version,
    contenu: {
      type: "facture",
      client: { nom: "Clinique Espoir" },
      objet,
      echeance: "2027-01-14",
      lignes: [{ designation: "Site vitrine", quantite: 1, prixUnitaire: 90_000 }],
    },
  });

  it("is named by the screen, its number once issued and its client, its versions counted in `version`", () => {
    const brouillon = conflit("pieces", piece("Téléphone", 3), piece("Poste", 4));
    expect(situationConflit(brouillon)).toBe("Module : Devis & Factures · Fiche Clinique Espoir · ");
    expect(entetesConflit(brouillon).slice(1)).toEqual(["Cet appareil — version 3", "Fichier importé — version 4"]);
    const emise = conflit("pieces", { ...piece("Poste", 5), numero: "FAC-2026-0007" }, {});
    expect(situationConflit(emise)).toBe("Module : Devis & Factures · Fiche FAC-2026-0007 — Clinique Espoir · ");
  });

  it("compares client, subject, due date and lines rather than the stored members, differing first", () => {
    const lignes = lignesConflit(conflit("pieces", piece("Téléphone", 2), piece("Poste", 2)));
    expect(lignes.map((l) => [l.libelle, l.local, l.distant, l.differente])).toEqual([
      ["Objet", "Téléphone", "Poste", true],
      ["Type", "Facture", "Facture", false],
      ["Client", "Clinique Espoir", "Clinique Espoir", false],
      ["Échéance", "14/01/2027", "14/01/2027", false],
      ["Lignes", "Site vitrine : 1 × 90000", "Site vitrine : 1 × 90000", false],
    ]);
  });
});
