/**
 * Where each piece stands and what the business is owed: one pass over the pieces and
 * their payments gives every row of the list and every figure of its cards.
 */
import { arrondirMontant } from "./arrondi";
import type { Piece } from "./piece";
import { soldeDu, statutPiece, type Encours, type StatutPiece } from "./statut";
import type { Paiement, TypePiece } from "./types";

/** A payment as the list needs it: the invoice it pays and its amount and date. */
export type PaiementPiece = Pick<Paiement, "montant" | "date"> & { pieceId: string };

export interface LignePieceSuivie {
  piece: Piece;
  statut: StatutPiece;
  /** Net to pay of an issued piece, or the draft's total. */
  montant: number;
  paye: number;
  solde: number;
  /** Days past the due date, 0 when not late. */
  joursRetard: number;
  /** Number, client and subject folded once, so a search keystroke only compares. */
  recherche: string;
}

const replier = (t: string) => t.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();

/** Paid and credited so far, by invoice id: an invoice absent from the map has neither. */
export function encoursParPiece(pieces: readonly Piece[], paiements: readonly PaiementPiece[]): Map<string, Encours> {
  const encours = new Map<string, Encours>();
  const de = (id: string) => {
    let e = encours.get(id);
    if (!e) encours.set(id, (e = { paye: 0, credite: 0 }));
    return e;
  };
  for (const p of paiements) de(p.pieceId).paye += p.montant;
  for (const p of pieces)
    if (p.figee && p.contenu.type === "avoir" && p.pieceLiee) de(p.pieceLiee).credite += p.figee.netAPayer;
  return encours;
}

/** Days from one AAAA-MM-JJ date to another. */
export function joursEntre(debut: string, fin: string): number {
  return Math.round((Date.parse(fin + "T00:00:00Z") - Date.parse(debut + "T00:00:00Z")) / 86_400_000);
}

export function suivrePieces(
  pieces: readonly Piece[],
  paiements: readonly PaiementPiece[],
  aujourdhui: string,
  totalBrouillon: (piece: Piece) => number,
): LignePieceSuivie[] {
  const encours = encoursParPiece(pieces, paiements);
  return pieces.map((piece) => {
    const e = encours.get(piece.id) ?? { paye: 0, credite: 0 };
    const statut = statutPiece(piece, e, aujourdhui);
    const facture = piece.figee && (piece.contenu.type === "facture" || piece.contenu.type === "facture_acompte");
    const solde = facture ? soldeDu(piece, e) : 0;
    return {
      piece,
      statut,
      montant: piece.figee ? piece.figee.netAPayer : totalBrouillon(piece),
      paye: e.paye,
      solde,
      joursRetard: statut === "en_retard" ? joursEntre(piece.contenu.echeance, aujourdhui) : 0,
      recherche: replier(`${piece.numero} ${piece.contenu.client.nom} ${piece.contenu.objet}`),
    };
  });
}

export interface IndicateursPieces {
  facture: number;
  encaisse: number;
  resteDu: number;
  enRetard: number;
  nombreEnRetard: number;
}

const FACTURES: readonly TypePiece[] = ["facture", "facture_acompte"];

/**
 * Invoiced this year (invoices and deposit invoices issued this year, less credit notes
 * issued this year: a final invoice already deducts its deposits), collected this year,
 * still owed and overdue whatever the year.
 */
export function indicateursPieces(
  lignes: readonly LignePieceSuivie[],
  paiements: readonly PaiementPiece[],
  annee: number,
  devise: string,
): IndicateursPieces {
  const deLAnnee = (date: string) => date.startsWith(String(annee));
  let facture = 0;
  let resteDu = 0;
  let enRetard = 0;
  let nombreEnRetard = 0;
  for (const l of lignes) {
    const { figee } = l.piece;
    if (!figee) continue;
    const emise = deLAnnee(figee.contenu.dateEmission);
    if (FACTURES.includes(figee.contenu.type)) {
      if (emise) facture += figee.netAPayer;
      resteDu += l.solde;
      if (l.statut === "en_retard") {
        enRetard += l.solde;
        nombreEnRetard += 1;
      }
    } else if (figee.contenu.type === "avoir" && emise) facture -= figee.netAPayer;
  }
  const encaisse = paiements.filter((p) => deLAnnee(p.date)).reduce((s, p) => s + p.montant, 0);
  const r = (n: number) => arrondirMontant(n, devise);
  return { facture: r(facture), encaisse: r(encaisse), resteDu: r(resteDu), enRetard: r(enRetard), nombreEnRetard };
}

export interface FiltresPieces {
  texte: string;
  type: TypePiece | "";
  statut: StatutPiece | "";
  annee: string;
  enRetard: boolean;
  /** Issued invoices with a balance still due. */
  aEncaisser: boolean;
}

export const FILTRES_VIDES: FiltresPieces = {
  texte: "",
  type: "",
  statut: "",
  annee: "",
  enRetard: false,
  aEncaisser: false,
};

/** Rows kept by the filters, newest first (drafts by their last change). */
export function filtrerPieces(lignes: readonly LignePieceSuivie[], filtres: FiltresPieces): LignePieceSuivie[] {
  const cherche = replier(filtres.texte.trim());
  const gardees = lignes.filter(({ piece, statut, recherche, solde }) => {
    if (filtres.type && piece.contenu.type !== filtres.type) return false;
    if (filtres.aEncaisser && solde <= 0) return false;
    if (filtres.statut && statut !== filtres.statut) return false;
    if (filtres.enRetard && statut !== "en_retard") return false;
    const date = piece.contenu.dateEmission || piece.modifie_le.slice(0, 10);
    if (filtres.annee && !date.startsWith(filtres.annee)) return false;
    if (cherche && !recherche.includes(cherche)) return false;
    return true;
  });
  const cle = (l: LignePieceSuivie) =>
    (l.piece.contenu.dateEmission || l.piece.modifie_le.slice(0, 10)) + l.piece.numero;
  return gardees.sort((a, b) => (cle(a) < cle(b) ? 1 : cle(a) > cle(b) ? -1 : 0));
}
