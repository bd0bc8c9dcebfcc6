/** What a piece's status reads, worked out from its state, payments, credit notes and dates. */
import type { Piece } from "./piece";

export type StatutPiece =
  | "brouillon"
  | "emise"
  | "partiellement_payee"
  | "payee"
  | "en_retard"
  | "annulee"
  | "en_attente"
  | "acceptee"
  | "refusee"
  | "expiree";

export const LIBELLES_STATUT: Readonly<Record<StatutPiece, string>> = {
  brouillon: "Brouillon",
  emise: "Émise",
  partiellement_payee: "Partiellement payée",
  payee: "Payée",
  en_retard: "En retard",
  annulee: "Annulée par avoir",
  en_attente: "En attente de réponse",
  acceptee: "Accepté",
  refusee: "Refusé",
  expiree: "Expiré",
};

/** Money against an issued invoice: paid so far and credited by issued credit notes. */
export interface Encours {
  paye: number;
  credite: number;
}

/** What remains due on an invoice; never below zero. */
export function soldeDu(piece: Piece, encours: Encours): number {
  const net = piece.figee?.netAPayer ?? 0;
  return Math.max(0, net - encours.paye - encours.credite);
}

/** Status as of `aujourdhui` (AAAA-MM-JJ): dates compare as texts in that form. */
export function statutPiece(piece: Piece, encours: Encours, aujourdhui: string): StatutPiece {
  if (piece.etat === "brouillon" || !piece.figee) return "brouillon";
  const { type, echeance } = piece.figee.contenu;
  if (type === "devis") {
    if (piece.etat === "acceptee") return "acceptee";
    if (piece.etat === "refusee") return "refusee";
    return echeance !== "" && echeance < aujourdhui ? "expiree" : "en_attente";
  }
  if (type === "avoir") return "emise";
  const net = piece.figee.netAPayer;
  if (net > 0 && encours.credite >= net) return "annulee";
  if (soldeDu(piece, encours) === 0) return "payee";
  if (echeance !== "" && echeance < aujourdhui) return "en_retard";
  return encours.paye > 0 ? "partiellement_payee" : "emise";
}
