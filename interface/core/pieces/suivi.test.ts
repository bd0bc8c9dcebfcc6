import { describe, expect, it } from "vitest";
import { acompteDepuisDevis, avoirDepuisFacture, type ReglagesPiece } from "./derivees";
import { contenuExemple, VENDEUR_EXEMPLE } from "../essais/exemplesPieces";
import { figerPiece } from "./figer";
import type { ContenuPiece, Piece } from "./piece";
import { FILTRES_VIDES, filtrerPieces, indicateursPieces, suivrePieces } from "./suivi";

let compteur = 0;
function emise(contenu: ContenuPiece, numero: string, pieceLiee = "", date = "2026-12-01"): Piece {
  const figee = figerPiece(contenu, numero, VENDEUR_EXEMPLE, date);
  return {
    id: `p${++compteur}`,
    etat: "emise",
    numero,
    version: 2,
    versionEmission: 1,
    cree_le: date,
    modifie_le: date,
    contenu: figee.contenu,
    figee,
    pieceLiee,
    origine: null,
    est_formation: false,
  };
}

const reglages: ReglagesPiece = {
  devise: "FCFA",
  avecTva: false,
  tauxTva: 18,
  delaiPaiementJours: 30,
  mentions: { tva: "TVA non applicable", conditions: "", retard: "" },
};

describe("following pieces", () => {
  // 265 500 due on 29/12/2026; another credited in full; one of last year long overdue.
  const facture = emise(contenuExemple("facture", 3), "FAC-2026-0001");
  const autre = emise({ ...contenuExemple("facture", 1), echeance: "2026-12-05" }, "FAC-2026-0002");
  const avoir = emise(avoirDepuisFacture(autre, reglages, "2026-12-10").contenu, "AVO-2026-0001", autre.id);
  const ancienne = emise(
    { ...contenuExemple("facture", 1), echeance: "2025-12-02" },
    "FAC-2025-0009",
    "",
    "2025-11-02",
  );
  const paiements = [
    { pieceId: facture.id, montant: 100_000, date: "2026-12-02" },
    { pieceId: ancienne.id, montant: 10_000, date: "2025-12-01" },
  ];
  const lignes = suivrePieces([facture, autre, avoir, ancienne], paiements, "2026-12-14", () => 0);

  it("works out status, paid, balance and lateness of each piece", () => {
    expect(lignes.map((l) => [l.piece.numero, l.statut, l.paye, l.solde, l.joursRetard])).toEqual([
      ["FAC-2026-0001", "partiellement_payee", 100_000, 165_500, 0],
      ["FAC-2026-0002", "annulee", 0, 0, 0],
      ["AVO-2026-0001", "emise", 0, 0, 0],
      ["FAC-2025-0009", "en_retard", 10_000, 30_500, 377],
    ]);
  });

  it("counts this year's invoicing net of credit notes, and every year's balance", () => {
    expect(indicateursPieces(lignes, paiements, 2026, "FCFA")).toEqual({
      facture: 265_500,
      encaisse: 100_000,
      resteDu: 196_000,
      enRetard: 30_500,
      nombreEnRetard: 1,
    });
  });

  it("filters by accent-free text, kind, lateness, balance due and year", () => {
    const numeros = (f: Partial<typeof FILTRES_VIDES>) =>
      filtrerPieces(lignes, { ...FILTRES_VIDES, ...f }).map((l) => l.piece.numero);
    // The credit note names the invoice it corrects in its subject.
    expect(numeros({ texte: "fac-2026-0002" })).toEqual(["FAC-2026-0002", "AVO-2026-0001"]);
    expect(numeros({ texte: "fac-2026", type: "facture" })).toEqual(["FAC-2026-0002", "FAC-2026-0001"]);
    expect(numeros({ texte: "PHARMACIE", type: "avoir" })).toEqual(["AVO-2026-0001"]);
    expect(numeros({ enRetard: true })).toEqual(["FAC-2025-0009"]);
    expect(numeros({ aEncaisser: true })).toEqual(["FAC-2026-0001", "FAC-2025-0009"]);
    expect(numeros({ annee: "2025" })).toEqual(["FAC-2025-0009"]);
  });
});

describe("deposit invoices", () => {
  it("take the same share of each VAT rate's net amount", () => {
    const contenu = contenuExemple("devis", 2, true);
    contenu.lignes[1]!.tauxTva = 5;
    const devis = emise(contenu, "DEV-2026-0001");
    const { contenu: acompte, pieceLiee } = acompteDepuisDevis(devis, { pourcentage: 30 }, reglages, "2026-12-14");
    expect(pieceLiee).toBe(devis.id);
    expect(acompte.lignes.map((l) => [l.designation, l.prixUnitaire, l.tauxTva])).toEqual([
      ["Acompte de 30 % sur le devis DEV-2026-0001", 12_150, 18],
      ["Acompte de 30 % sur le devis DEV-2026-0001", 27_000, 5],
    ]);
  });
});
