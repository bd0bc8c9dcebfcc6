/** A piece as stored: its draft content, and once issued its frozen copy. */
import type { RefusPaiement } from "./refusPaiement";
import type { TotauxPiece } from "./totaux";
import type { ClientPiece, EtatPiece, LignePiece, TypePiece } from "./types";

/** The seller as the piece prints it; copied from the profile when the piece is issued. */
export interface Vendeur {
  nom: string;
  formeJuridique: string;
  adresse: string;
  boitePostale: string;
  ville: string;
  pays: string;
  telephone: string;
  email: string;
  rccm: string;
  libelleIdentifiantFiscal: string;
  identifiantFiscal: string;
  regimeFiscal: string;
  banque: string;
  mobileMoney: string[];
  logo: string;
  signature: string;
  cachet: string;
}

/** Mentions printed under the totals, taken from the profile when the draft is made. */
export interface MentionsPiece {
  tva: string;
  conditions: string;
  retard: string;
}

/** A deposit invoice already issued for the quote a final invoice comes from. */
export interface AcompteDeduit {
  numero: string;
  montant: number;
}

/** What a draft holds and what issuing freezes. */
export interface ContenuPiece {
  type: TypePiece;
  client: ClientPiece;
  lignes: LignePiece[];
  devise: string;
  avecTva: boolean;
  /** AAAA-MM-JJ: issue date (the day it is issued, set then) and due or validity date. */
  dateEmission: string;
  echeance: string;
  mentions: MentionsPiece;
  objet: string;
  acomptesDeduits: AcompteDeduit[];
}

/** Issued pieces carry this, never to change again. */
export interface PieceFigee {
  numero: string;
  vendeur: Vendeur;
  contenu: ContenuPiece;
  totaux: TotauxPiece;
  netAPayer: number;
  empreinte: string;
}

/** Where a piece came from, so that the registers can show what was invoiced. */
export interface OriginePiece {
  table: string;
  id: string;
  reference: string;
}

export interface Piece {
  id: string;
  etat: EtatPiece;
  numero: string;
  version: number;
  cree_le: string;
  modifie_le: string;
  contenu: ContenuPiece;
  figee: PieceFigee | null;
  /** The draft version that was issued (0 while a draft): a repeated request for it is answered, not refused. */
  versionEmission: number;
  /** The quote an invoice was made from, or the invoice a credit note corrects. */
  pieceLiee: string;
  origine: OriginePiece | null;
  est_formation: boolean;
  /** On a collaborator's device: the draft version whose issue was asked of the principal. */
  emissionDemandee?: number;
  /** Why the principal did not issue the draft at that version. */
  refusEmission?: { version: number; raison: string };
  /** Devices' payments on this piece the principal refused, and why. */
  refusPaiements?: RefusPaiement[];
}

/** A draft whose issue the principal has been asked for, and has neither done nor refused. */
export function emissionEnAttente(piece: Piece): boolean {
  return (
    piece.etat === "brouillon" &&
    piece.emissionDemandee === piece.version &&
    piece.refusEmission?.version !== piece.version
  );
}
