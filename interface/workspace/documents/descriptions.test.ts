import { describe, expect, it } from "vitest";
import { caisse } from "../../core/catalogue/caisse";
import { projets } from "../../core/catalogue/projets";
import type { DefinitionModule } from "../../core/catalogue/types";
import type { Fiche } from "../../core/stockage";
import { preferencesParDefaut, reglerCellule, reglerDensite } from "../../documents/preferencesTableau";
import { structureParDefaut } from "../../profil/structure";
import {
  colonnesListe,
  descriptionFiche,
  descriptionListe,
  resumeWhatsApp,
  type ContexteDocument,
} from "./descriptions";

const NBSP = "\u00A0";

// Nine fields: two amounts, a long text, a status.
const neufChamps: DefinitionModule = {
  ...projets,
  id: "essai",
  objetCentral: "Essai",
  champs: [
    { cle: "code", libelle: "Code", type: "texte" },
    { cle: "date_x", libelle: "Date", type: "date" },
    { cle: "client", libelle: "Client", type: "texte" },
    { cle: "prix", libelle: "Prix", type: "montant" },
    { cle: "qte", libelle: "Qté", type: "entier" },
    { cle: "montant_total", libelle: "Total", type: "calcule" },
    { cle: "statut", libelle: "Statut", type: "statut", options: ["Ouvert"] },
    { cle: "ville", libelle: "Ville", type: "texte" },
    { cle: "notes", libelle: "Notes", type: "textarea" },
  ],
  colonnes: ["code", "client", "prix", "montant_total"],
};

const contexte = (module: DefinitionModule = neufChamps): ContexteDocument => ({
  module,
  structure: { ...structureParDefaut(), nomOrganisme: "Atelier Kanza" },
  devise: "FCFA",
  dateDocument: "14/12/2026",
});

const fiche = (id: string, valeurs: Record<string, unknown>): Fiche =>
  ({ id, version_enregistrement: 1, ...valeurs }) as Fiche;

const f1 = fiche("a1b2c3d4-0000", {
  code: "ES-1",
  client: "  Mama Ngudi  ",
  prix: 15000,
  qte: 2,
  montant_total: 30000,
  statut: "Ouvert",
  notes: "",
});
const f2 = fiche("e5f6a7b8-1111", { code: "ES-2", client: "Kiosque", prix: "abc", montant_total: "12500.6" });

describe("fiche d'un enregistrement", () => {
  it("portrait : une ligne par champ, montants formatés, vides en tiret, texte rogné", () => {
    const d = descriptionFiche(contexte(), f1, "portrait");
    expect(d).toMatchObject({
      titre: "Essai",
      reference: "ES-1",
      typeDocument: "fiche",
      entetes: ["Rubrique", "Information enregistrée"],
      largeursColonnes: ["34%", "66%"],
      alignements: ["left", "left"],
      signable: true,
      dateDocument: "14/12/2026",
    });
    expect(d.lignes).toHaveLength(9);
    expect(d.lignes.slice(1, 4)).toEqual([
      ["Date", "—"],
      ["Client", "Mama Ngudi"],
      ["Prix", `15${NBSP}000 FCFA`],
    ]);
    expect(d.lignes[5]).toEqual(["Total", `30${NBSP}000 FCFA`]);
    expect(d.lignes[8]).toEqual(["Notes", "—"]);
    expect(d.alignementsCellules).toBeUndefined();
  });

  it("paysage : 9 champs en 5 lignes de 4 cellules, la dernière finissant par deux vides", () => {
    const d = descriptionFiche(contexte(), f1, "landscape");
    expect(d.entetes).toEqual(["Rubrique", "Information", "Rubrique", "Information"]);
    expect(d.largeursColonnes).toEqual(["19%", "31%", "19%", "31%"]);
    expect(d.lignes).toHaveLength(5);
    expect(d.lignes.every((l) => l.length === 4)).toBe(true);
    expect(d.lignes[0]).toEqual(["Code", "ES-1", "Total", `30${NBSP}000 FCFA`]);
    expect(d.lignes[3]).toEqual(["Prix", `15${NBSP}000 FCFA`, "Notes", "—"]);
    expect(d.lignes[4]).toEqual(["Qté", "2", "", ""]);
  });

  it.each([
    ["la première colonne", { code: "ES-9" }, "ES-9"],
    ["une première colonne vide reste vide", { code: "" }, ""],
    ["sans la clé : les 8 premiers caractères de l'id", {}, "f0e1d2c3"],
  ])("référence : %s", (_cas, valeurs, attendu) => {
    expect(descriptionFiche(contexte(), fiche("f0e1d2c3-9999", valeurs), "portrait").reference).toBe(attendu);
  });
});

describe("liste d'enregistrements", () => {
  it("paysage des projets : les 6 colonnes listées puis 3 autres champs, sans les textes longs", () => {
    expect(colonnesListe(projets, "landscape").map((c) => c.libelle)).toEqual([
      "N° devis / projet",
      "Date démarrage",
      "Client PME / Commerce",
      "Livrable & périmètre",
      "Budget total",
      "Reste à facturer",
      "Date livraison cible",
      "Type de projet",
      "Nb jalons / packs",
    ]);
    expect(colonnesListe(projets, "portrait")).toHaveLength(6);
  });

  it("un seul enregistrement : une référence, pas de totaux", () => {
    const d = descriptionListe(contexte(), [f1], "portrait", "Essai", preferencesParDefaut());
    expect(d.reference).toBe("ES-1");
    expect(d.ligneTotaux).toBeUndefined();
  });

  it("deux enregistrements : totaux des colonnes de montant, valeurs non numériques comptées 0, pas de référence", () => {
    const d = descriptionListe(contexte(), [f1, f2], "portrait", "État — Essai", preferencesParDefaut());
    expect(d.entetes).toEqual(["Code", "Client", "Prix", "Total"]);
    expect(d.lignes[1]).toEqual(["ES-2", "Kiosque", "0 FCFA", `12${NBSP}501 FCFA`]);
    expect(d.ligneTotaux).toEqual(["TOTAL (2)", "", `15${NBSP}000 FCFA`, `42${NBSP}501 FCFA`]);
    expect(d.reference).toBeUndefined();
  });

  it("journal de caisse : le résultat net sous les montants, entrées et sorties sous la nature", () => {
    const fiches = caisse.exemples.map((e, i) => ({ ...f1, ...e, id: `c${i}` }) as Fiche);
    const d = descriptionListe(contexte(caisse), fiches, "portrait", "Journal", preferencesParDefaut());
    expect(d.entetes).toEqual([
      "N° facture / pièce",
      "Date opération",
      "Nature",
      "Motif & référence",
      "Montant",
      "Canal",
    ]);
    expect(d.ligneTotaux).toEqual([
      "RÉSULTAT NET (3)",
      "",
      `Entrées 410${NBSP}000 FCFA − Sorties 28${NBSP}000 FCFA`,
      "",
      `382${NBSP}000 FCFA`,
      "",
    ]);
  });

  it("sans colonne de montant, pas de totaux", () => {
    const sansMontant = { ...neufChamps, colonnes: ["code", "client"] };
    expect(
      descriptionListe(contexte(sansMontant), [f1, f2], "portrait", "x", preferencesParDefaut()).ligneTotaux,
    ).toBeUndefined();
  });

  it("reprend les réglages du tableau : en-têtes, cellules, densité", () => {
    let prefs = reglerCellule(preferencesParDefaut(), "e5f6a7b8-1111", "client", { h: "right", v: "top" });
    prefs = reglerCellule(prefs, "__header__", "code", { h: "center" });
    prefs = reglerDensite(prefs, "confort");
    const d = descriptionListe(contexte(), [f1, f2], "portrait", "x", prefs);
    expect(d.alignements).toEqual(["center", "left", "right", "right"]);
    expect(d.alignementsEntetes![0]).toEqual({ h: "center", v: "middle", pad: "confort" });
    expect(d.alignementsCellules![1]![1]).toEqual({ h: "right", v: "top", pad: "confort" });
    expect(d.alignementsCellules![0]![1]).toEqual({ h: "left", v: "middle", pad: "confort" });
    expect(d.densiteTableau).toBe("confort");
  });
});

describe("récapitulatif WhatsApp", () => {
  it("laisse de côté les champs vides et montre les montants avec la devise", () => {
    expect(resumeWhatsApp(contexte(), f1)).toBe(
      [
        "*Atelier Kanza — Essai*",
        "- Code : ES-1",
        "- Client :   Mama Ngudi  ",
        `- Prix : 15${NBSP}000 FCFA`,
        "- Qté : 2",
        `- Total : 30${NBSP}000 FCFA`,
        "- Statut : Ouvert",
      ].join("\n"),
    );
  });
});
