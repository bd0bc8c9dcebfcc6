import { describe, expect, it } from "vitest";
import {
  CLE_PREFERENCES_TABLEAU,
  LIGNE_ENTETE,
  alignementParDefaut,
  enregistrerPreferencesTableau,
  lirePreferencesTableau,
  nombreReglages,
  preferencesParDefaut,
  reglageCellule,
  reglerCellule,
  reglerColonne,
  reglerDensite,
  reinitialiserPreferences,
  type MagasinPreferences,
} from "./preferencesTableau";

function magasinMemoire(initial: Record<string, string> = {}): MagasinPreferences & { donnees: Map<string, string> } {
  const donnees = new Map(Object.entries(initial));
  return {
    donnees,
    getItem: (cle) => donnees.get(cle) ?? null,
    setItem: (cle, valeur) => void donnees.set(cle, valeur),
  };
}

describe("alignement par défaut", () => {
  it.each([
    ["montant_total", "montant", "right"],
    ["quantite", "ENTIER", "right"],
    ["taux_tva", "decimal", "right"],
    ["reste_a_payer", "calcule", "right"],
    ["Nb_Jours", "calcule", "right"],
    ["libelle_calcule", "calcule", "left"],
    ["frais_port", "texte", "right"],
    ["date_debut", "date", "center"],
    ["statut", "statut", "center"],
    ["code_client", "texte", "center"],
    ["  Numero_piece", "texte", "center"],
    ["id", "texte", "center"],
    ["id-externe", "texte", "center"],
    ["identite", "texte", "left"],
    ["etat_livraison", "select", "center"],
    ["observations", "textarea", "left"],
    ["observations", "texte", "left"],
  ])("%s (%s) → %s", (cle, type, attendu) => {
    expect(alignementParDefaut(cle, type)).toBe(attendu);
  });
});

describe("réglage effectif d'une cellule", () => {
  it("cellule, puis colonne, puis défauts du champ et de la densité", () => {
    let prefs = reglerColonne(preferencesParDefaut(), "nom_client", { h: "center", pad: "compact" });
    prefs = reglerCellule(prefs, "r1", "nom_client", { h: "right" });
    prefs = reglerDensite(prefs, "confort");

    expect(reglageCellule(prefs, "r1", "nom_client", "texte")).toEqual({ h: "right", v: "middle", pad: "compact" });
    expect(reglageCellule(prefs, "r2", "nom_client", "texte")).toEqual({ h: "center", v: "middle", pad: "compact" });
    expect(reglageCellule(prefs, LIGNE_ENTETE, "montant", "montant")).toEqual({
      h: "right",
      v: "middle",
      pad: "confort",
    });
  });

  it("fusionne les clés données sur le réglage existant", () => {
    let prefs = reglerCellule(preferencesParDefaut(), LIGNE_ENTETE, "statut", { h: "left" });
    prefs = reglerCellule(prefs, LIGNE_ENTETE, "statut", { v: "bottom" });
    expect(prefs.cellules["__header__::statut"]).toEqual({ h: "left", v: "bottom" });
  });
});

describe("nombreReglages", () => {
  it("compte cellules, colonnes et une densité autre que normale", () => {
    let prefs = reglerCellule(preferencesParDefaut(), "r1", "a", { h: "right" });
    prefs = reglerColonne(prefs, "b", { v: "top" });
    expect(nombreReglages(prefs)).toBe(2);
    prefs = reglerDensite(prefs, "confort");
    expect(nombreReglages(prefs)).toBe(3);
    expect(nombreReglages(reglerDensite(prefs, "normal"))).toBe(2);
  });
});

describe("stockage des préférences", () => {
  it("écrit la carte par module sous la clé versionnée et la relit", () => {
    const magasin = magasinMemoire();
    const prefs = reglerColonne(preferencesParDefaut(), "prix", { h: "center" });
    enregistrerPreferencesTableau("module2", prefs, magasin);
    enregistrerPreferencesTableau("module1", reglerDensite(preferencesParDefaut(), "compact"), magasin);

    expect(lirePreferencesTableau("module2", magasin)).toEqual(prefs);
    expect(Object.keys(JSON.parse(magasin.donnees.get(CLE_PREFERENCES_TABLEAU)!))).toEqual(["module2", "module1"]);
    expect(lirePreferencesTableau("module3", magasin)).toEqual(preferencesParDefaut());
  });

  it("normalise à la lecture : valeurs invalides retirées, réglages vides supprimés", () => {
    const stocke = {
      module1: {
        densiteGlobale: "large",
        colonnes: { a: { h: "justify", v: "top" }, b: { h: 3 }, c: "right" },
        cellules: { "r1::a": { pad: "confort", extra: 1 }, "r2::a": {} },
      },
      module2: ["pas", "un", "objet"],
    };
    const magasin = magasinMemoire({ [CLE_PREFERENCES_TABLEAU]: JSON.stringify(stocke) });

    expect(lirePreferencesTableau("module1", magasin)).toEqual({
      densiteGlobale: "normal",
      colonnes: { a: { v: "top" } },
      cellules: { "r1::a": { pad: "confort" } },
    });
    expect(lirePreferencesTableau("module2", magasin)).toEqual(preferencesParDefaut());
  });

  it.each([["{pas du json"], ["[1,2]"], ["null"]])("texte illisible %s → défauts, puis réécrit proprement", (texte) => {
    const magasin = magasinMemoire({ [CLE_PREFERENCES_TABLEAU]: texte });
    expect(lirePreferencesTableau("module1", magasin)).toEqual(preferencesParDefaut());
    enregistrerPreferencesTableau("module1", reglerDensite(preferencesParDefaut(), "compact"), magasin);
    expect(lirePreferencesTableau("module1", magasin).densiteGlobale).toBe("compact");
  });

  it("ignore un échec d'écriture et rend les préférences normalisées", () => {
    const magasin: MagasinPreferences = {
      getItem: () => null,
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
    };
    const prefs = enregistrerPreferencesTableau(
      "module1",
      { densiteGlobale: "confort", colonnes: { a: { h: "x" } } },
      magasin,
    );
    expect(prefs).toEqual({ densiteGlobale: "confort", colonnes: {}, cellules: {} });
  });

  it("réinitialiser rend chaque cellule à son défaut", () => {
    const magasin = magasinMemoire();
    let prefs = reglerColonne(preferencesParDefaut(), "nom_client", { h: "center" });
    prefs = reglerCellule(prefs, "r1", "nom_client", { h: "right" });
    enregistrerPreferencesTableau("module1", prefs, magasin);

    expect(reinitialiserPreferences("module1", magasin)).toEqual(preferencesParDefaut());
    const relues = lirePreferencesTableau("module1", magasin);
    expect(reglageCellule(relues, "r1", "nom_client", "texte").h).toBe("left");
    expect(nombreReglages(relues)).toBe(0);
  });
});
