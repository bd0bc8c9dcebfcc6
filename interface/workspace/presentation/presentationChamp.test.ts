import { describe, expect, it } from "vitest";
import { MODULES } from "../../core/catalogue";
import type { DefinitionChamp } from "../../core/catalogue/types";
import { largeurEstimee, presenterChamp } from "./presentationChamp";

const champ = (c: Partial<DefinitionChamp>): DefinitionChamp => ({ cle: "x", libelle: "X", type: "texte", ...c });
const projets = MODULES.find((m) => m.id === "module1")!;

describe("presenterChamp", () => {
  it.each([
    [
      champ({ cle: "prix_unitaire", libelle: "Tarif unitaire", type: "montant", obligatoire: true }),
      "Tarif unitaire (FCFA)",
      "Tarif unitaire (FCFA) *",
    ],
    [
      champ({ cle: "montant_total", libelle: "Budget total", type: "calcule" }),
      "Budget total (FCFA)",
      "Budget total (FCFA)",
    ],
    [champ({ cle: "prix", libelle: "Prix (XOF)", type: "montant" }), "Prix (FCFA)", "Prix (FCFA)"],
    [champ({ cle: "marge", libelle: "Marge (F CFA)", type: "calcule" }), "Marge (FCFA)", "Marge (FCFA)"],
    [champ({ cle: "moyenne_totale", libelle: "Moyenne", type: "calcule" }), "Moyenne", "Moyenne"],
    [champ({ cle: "nom", libelle: "", type: "texte", obligatoire: true }), "Nom", "Nom *"],
  ])("libellés de %o", (c, court, affiche) => {
    const p = presenterChamp(c, "FCFA");
    expect([p.libelleCourt, p.libelleAffiche]).toEqual([court, affiche]);
  });

  it.each([
    [
      champ({
        libelle: "Stack technique, jalons validés (40 % acompte / 60 % livraison) & accès dépôt",
        type: "textarea",
      }),
      "40 % acompte / 60 % livraison",
    ],
    [champ({ libelle: "Durée (en jours)" }), "En jours"],
    [champ({ libelle: "Prix (FCFA)", type: "montant" }), "Chiffres uniquement (espaces auto)"],
    [champ({ libelle: "Code (auto)" }), "Renseigner : code"],
    [champ({ libelle: "Budget total", type: "calcule" }), "Calcul automatique en temps réel"],
    [champ({ libelle: "Paiement", type: "select" }), "Choisir une option"],
    [champ({ libelle: "Avancement", type: "statut" }), "Choisir une option"],
    [champ({ libelle: "Notes", type: "textarea" }), "Notes facultatives"],
    [champ({ libelle: "Client PME / Commerce" }), "Renseigner : client pme / commerce"],
  ])("indication de %o", (c, attendue) => {
    const p = presenterChamp(c, "FCFA");
    expect(p.indication).toBe(attendue);
    expect(p.infobulle).toBe(p.libelleComplet + " — " + attendue);
  });

  it.each([
    [champ({ type: "montant", cle: "telephone_frais" }), "Ex. 25 000"],
    [champ({ type: "entier" }), "Ex. 1"],
    [champ({ cle: "WhatsApp_contact" }), "Ex. +242 06 612 34 56"],
    [champ({ type: "textarea" }), "Précisions ou notes (facultatif)"],
    [champ({ libelle: "Décideur / Contact" }), "Saisir décideur / contact"],
  ])("texte d'exemple de %o", (c, attendu) => {
    expect(presenterChamp(c, "FCFA").texteExemple).toBe(attendu);
  });
});

describe("largeurEstimee", () => {
  it.each([
    ["MW@#%", 4.6],
    ["AÉÜ", 2.04],
    ["mw", 1.56],
    ["il1!.,;:'’|()[] ", 5.12],
    // A capital I is a capital first.
    ["I", 0.68],
    ["frtj-/", 2.52],
    ["aé*", 1.68],
    ["", 0],
  ])("%j → %s em", (texte, attendue) => {
    expect(largeurEstimee(texte)).toBe(attendue);
  });
});

describe("compatibilité demi-colonne", () => {
  it.each([
    [champ({ type: "textarea", libelle: "N" }), false],
    [champ({ type: "texte", libelle: "Ville" }), false],
    [champ({ type: "texte", libelle: "Ville", court: true }), true],
    [champ({ type: "select", libelle: "Sexe", options: ["Femme", "Homme"] }), true],
    [champ({ type: "select", libelle: "Type", options: ["Site vitrine PME / Commerce"] }), false],
    [champ({ type: "date", libelle: "Date démarrage", obligatoire: true }), true],
    [champ({ type: "date", libelle: "Date livraison cible", obligatoire: true }), false],
  ])("%o → %s", (c, attendue) => {
    expect(presenterChamp(c, "FCFA").demiColonne).toBe(attendue);
  });

  it("registre des projets : seuls Paiement et Avancement sont compatibles à la suite", () => {
    const compatibles = projets.champs.filter((c) => presenterChamp(c, "FCFA").demiColonne).map((c) => c.cle);
    expect(compatibles).toContain("date_debut");
    expect(compatibles).toContain("mode_paiement");
    expect(compatibles).toContain("statut");
    expect(compatibles).not.toContain("date_livraison");
  });
});
