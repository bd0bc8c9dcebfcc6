import { describe, expect, it } from "vitest";
import { MODULES, moduleParId } from "../../core/catalogue";
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import { colonnesTelephone, texteTotal, titreCourt } from "./telephone";

describe("colonnes du téléphone", () => {
  it("projets : « Réf. », « Date », « Budget total »", () => {
    const m = moduleParId("module1");
    expect(colonnesTelephone(m).map((c) => titreCourt(m.champs.find((x) => x.cle === c)!.libelle))).toEqual([
      "Réf.",
      "Date",
      "Budget total",
    ]);
  });

  const fabrique = (colonnes: string[], champs: [string, DefinitionModule["champs"][number]["type"]][]) =>
    ({
      ...MODULES[0]!,
      colonnes,
      champs: champs.map(([cle, type]) => ({ cle, libelle: cle, type })),
    }) as DefinitionModule;

  it.each([
    {
      cas: "statut gardé en dernier, argent réservé remplace la dernière",
      colonnes: ["ref", "nom", "ville", "prix", "etat"],
      champs: [
        ["ref", "texte"],
        ["nom", "texte"],
        ["ville", "texte"],
        ["prix", "montant"],
        ["etat", "statut"],
      ],
      attendu: ["ref", "prix", "etat"],
    },
    {
      cas: "sans statut ni argent : les trois premières",
      colonnes: ["a", "b", "c", "d"],
      champs: [
        ["a", "texte"],
        ["b", "texte"],
        ["c", "texte"],
        ["d", "texte"],
      ],
      attendu: ["a", "b", "c"],
    },
    {
      cas: "argent calculé 'moyenne' exclu",
      colonnes: ["a", "total_moyenne", "b", "c"],
      champs: [
        ["a", "texte"],
        ["total_moyenne", "calcule"],
        ["b", "texte"],
        ["c", "texte"],
      ],
      attendu: ["a", "total_moyenne", "b"],
    },
    {
      cas: "peu de colonnes : l'argent prend une place libre",
      colonnes: ["a", "solde_du"],
      champs: [
        ["a", "texte"],
        ["solde_du", "calcule"],
      ],
      attendu: ["a", "solde_du"],
    },
    {
      cas: "sans colonnes : les trois premiers champs",
      colonnes: [],
      champs: [
        ["x", "texte"],
        ["y", "date"],
        ["z", "texte"],
        ["w", "texte"],
      ],
      attendu: ["x", "y", "z"],
    },
  ] as const)("$cas", ({ colonnes, champs, attendu }) => {
    expect(
      colonnesTelephone(
        fabrique(
          [...colonnes],
          champs.map(([c, t]) => [c, t]),
        ),
      ),
    ).toEqual(attendu);
  });
});

describe("titres courts", () => {
  it.each([
    ["Immatriculation (plaque)", "Véhicule"],
    ["Numéro de pièce", "Réf."],
    ["N° devis / projet", "Réf."],
    ["Categorie de service", "Cat."],
    ["Conducteur principal", "Conducteur"],
    ["Statut du dossier", "Statut"],
    ["Date démarrage", "Date"],
    ["Montant réellement versé", "Versé"],
    ["Montant attendu (mois)", "Attendu"],
    ["Reste à verser", "Arriéré"],
    ["Total des arriérés", "Arriéré"],
    ["Solde client", "Solde"],
    ["Coût total mission", "Coût"],
    ["Montant HT", "Montant"],
    ["Prix unitaire", "Prix"],
    ["Budget total", "Budget total"],
    ["Client PME / Commerce", "Client"],
    ["Livrable & périmètre", "Livrable"],
    ["Acompte / Encaissé", "Acompte"],
    ["Interlocuteur principal", "Interlocuteur"],
    ["Abc défghijklmnopq", "Abc défghijk"],
  ])("%s → %s", (libelle, titre) => {
    expect(titreCourt(libelle)).toBe(titre);
  });
});

describe("ligne de total", () => {
  const f = (v: unknown) => ({ id: "x", montant_total: v }) as unknown as Fiche;
  it.each([
    { valeurs: [1000, "2500", "", "abc", null], attendu: "3\u00A0500 FCFA" },
    { valeurs: [0.4, 0.4], attendu: "1 FCFA" },
    { valeurs: [], attendu: "0 FCFA" },
  ])("$valeurs → $attendu", ({ valeurs, attendu }) => {
    expect(texteTotal(valeurs.map(f), "montant_total", "FCFA")).toBe(attendu);
  });
});
