import { describe, expect, it } from "vitest";
import { moduleParId } from "./catalogue";
import type { ValeursFiche } from "./catalogue/types";
import { calculerChamps, formuleReste, formuleTotal, numerotation, valeursInitiales } from "./formules";

describe("champs calculés", () => {
  it.each([
    [{ quantite: 3, prix_unitaire: "" }, 0, 0],
    [{ quantite: -2, prix_unitaire: 1000 }, 0, 0],
    [{ quantite: 2, prix_unitaire: 1000, montant_verse: 500 }, 2000, 1500],
    [{ quantite: 2, prix_unitaire: 1000, montant_verse: 5000 }, 2000, 0],
    [{ quantite: -2, prix_unitaire: 1000, montant_verse: -300 }, 0, 300],
    [{ quantite: "4", prix_unitaire: "250", montant_verse: "abc" }, 1000, 1000],
    [{}, 0, 0],
  ])("%j donne un total de %i et un reste de %i", (valeurs, total, reste) => {
    expect(formuleTotal(valeurs)).toBe(total);
    expect(formuleReste(valeurs)).toBe(reste);
  });

  it("calcule les champs dans l'ordre des champs et stocke des nombres", () => {
    const valeurs = calculerChamps(moduleParId("module1").champs, {
      quantite: 3,
      prix_unitaire: 100,
      montant_verse: 50,
      montant_total: "ancien",
    });
    expect(valeurs).toMatchObject({ montant_total: 300, reste_a_payer: 250 });
  });
});

/** The module's samples as the store generates them: computed fields worked out. */
function exemplesCalcules(id: string): ValeursFiche[] {
  const module = moduleParId(id);
  return module.exemples.map((exemple) => calculerChamps(module.champs, exemple));
}

function valeursIndicateurs(id: string, fiches: readonly ValeursFiche[]): Record<string, number> {
  return Object.fromEntries(moduleParId(id).indicateurs.map((i) => [i.libelle, i.formule(fiches)]));
}

describe("indicateurs sur les exemples", () => {
  it("calcule les montants des exemples de module1", () => {
    expect(exemplesCalcules("module1").map((f) => [f["montant_total"], f["reste_a_payer"]])).toEqual([
      [250000, 125000],
      [180000, 90000],
      [320000, 0],
    ]);
  });

  it.each([
    [
      "module1",
      {
        "Total budget total": 750000,
        "Reste à recouvrer": 215000,
        "Projets & Devis (Devis envoyé)": 0,
        "Total projets & devis": 3,
      },
    ],
    ["module2", { "Total total pack": 750000, "Catalogue Offres (Offre phare)": 2, "Total catalogue offres": 3 }],
    [
      "module3",
      { "Total montant renouvellement": 140000, "Hébergement & API (Actif à jour)": 2, "Total hébergement & api": 3 },
    ],
    ["module4", { "Clients PME (Client actif)": 1, "Total clients pme": 3 }],
    [
      "module5",
      {
        "Volume des mouvements (entrées + sorties)": 438000,
        "Facturation & Caisse (Encaissée)": 1,
        "Nombre de mouvements": 3,
        "Résultat net": 382000,
      },
    ],
  ])("%s", (id, attendu) => {
    expect(valeursIndicateurs(id, exemplesCalcules(id))).toEqual(attendu);
  });

  it("écarte une fiche annulée des sommes de montants mais pas du compte", () => {
    const annulee = { montant_total: 100000, reste_a_payer: 40000, statut: "Annulée" };
    expect(valeursIndicateurs("module1", [...exemplesCalcules("module1"), annulee])).toEqual({
      "Total budget total": 750000,
      "Reste à recouvrer": 215000,
      "Projets & Devis (Devis envoyé)": 0,
      "Total projets & devis": 4,
    });
  });

  it("ne compte un statut que s'il est identique", () => {
    const fiches = [{ statut: "Devis envoyé" }, { statut: "devis envoyé" }, { statut: "Devis envoyé " }, {}];
    expect(valeursIndicateurs("module1", fiches)["Projets & Devis (Devis envoyé)"]).toBe(1);
  });
});

describe("valeurs d'une nouvelle fiche", () => {
  /** A local instant on the given day whose epoch milliseconds end in the given four digits. */
  function instant(annee: number, mois: number, jour: number, quatreChiffres: number): Date {
    const t = new Date(annee, mois - 1, jour, 12).getTime();
    return new Date(t - (t % 10000) + quatreChiffres);
  }

  it("remplit une fiche module1 ouverte le 1er mars 2027", () => {
    expect(valeursInitiales(moduleParId("module1").champs, instant(2027, 3, 1, 417))).toEqual({
      numero_projet: "PRO-2027-0417",
      date_debut: "01/03/2027",
      date_livraison: "01/03/2027",
      nom_client: "",
      intitule_projet: "",
      type_mission: "Site vitrine PME / Commerce",
      quantite: "",
      prix_unitaire: "",
      montant_total: "",
      montant_verse: "",
      reste_a_payer: "",
      mode_paiement: "Virement bancaire",
      statut: "Devis envoyé",
      observations: "",
    });
  });

  it.each([
    [instant(2026, 11, 20, 9999), "CAI-2026-9999"],
    [instant(2026, 1, 1, 0), "CAI-2026-0000"],
  ])("numérote %s en %s", (maintenant, attendu) => {
    expect(numerotation("CAI")(maintenant)).toBe(attendu);
  });

  it("donne aujourd'hui à une date sans règle, et sa première option à un champ à options", () => {
    const champs = [
      { cle: "echeance", libelle: "Échéance", type: "date" },
      { cle: "etat", libelle: "État", type: "statut", options: ["Ouvert", "Clos"] },
      { cle: "choix", libelle: "Choix", type: "select", options: [] },
    ] as const;
    expect(valeursInitiales(champs, new Date(2026, 0, 5))).toEqual({
      echeance: "05/01/2026",
      etat: "Ouvert",
      choix: "",
    });
  });
});
