/** Turning a draft into an issued piece: totals, net to pay, the frozen copy and its seal. */
import { empreintePiece } from "./empreintePiece";
import type { ContenuPiece, PieceFigee, Vendeur } from "./piece";
import { arrondirMontant } from "./arrondi";
import { calculerTotaux, type TotauxPiece } from "./totaux";

/** Totals of a content, and what is left to pay once the deposits already invoiced are deducted. */
export function totauxContenu(contenu: ContenuPiece): { totaux: TotauxPiece; netAPayer: number } {
  const totaux = calculerTotaux(contenu.lignes, contenu.devise, contenu.avecTva);
  const deduits = contenu.acomptesDeduits.reduce((s, a) => s + a.montant, 0);
  return { totaux, netAPayer: arrondirMontant(totaux.totalTtc - deduits, contenu.devise) };
}

/** The frozen copy of a draft under its number, issued on `dateEmission` (AAAA-MM-JJ). */
export function figerPiece(contenu: ContenuPiece, numero: string, vendeur: Vendeur, dateEmission: string): PieceFigee {
  const date = { ...contenu, dateEmission };
  const copie: ContenuPiece = structuredClone(date);
  const { totaux, netAPayer } = totauxContenu(copie);
  const sansSceau = { numero, vendeur: structuredClone(vendeur), contenu: copie, totaux, netAPayer };
  return { ...sansSceau, empreinte: empreintePiece(sansSceau) };
}
