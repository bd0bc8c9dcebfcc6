/** Commercial documents ("pièces"): quotes, invoices, deposit invoices and credit notes. */

export type TypePiece = "devis" | "facture" | "facture_acompte" | "avoir";

export const TYPES_PIECE: readonly TypePiece[] = ["devis", "facture", "facture_acompte", "avoir"];

export const LIBELLES_TYPE: Readonly<Record<TypePiece, string>> = {
  devis: "Devis",
  facture: "Facture",
  facture_acompte: "Facture d'acompte",
  avoir: "Avoir",
};

/** One line of a piece. Percentages are 0–100; amounts are in the piece's currency. */
export interface LignePiece {
  designation: string;
  detail: string;
  quantite: number;
  unite: string;
  prixUnitaire: number;
  remise: number;
  tauxTva: number;
}

export interface ClientPiece {
  /** Id of the client record it was chosen from, or "" when typed freely. */
  ficheId: string;
  nom: string;
  contact: string;
  telephone: string;
  adresse: string;
  identifiantFiscal: string;
}

/** What a draft holds; issuing freezes it with the seller and the totals. */
export type EtatPiece = "brouillon" | "emise" | "acceptee" | "refusee";

export interface Paiement {
  id: string;
  /** AAAA-MM-JJ */
  date: string;
  montant: number;
  moyen: string;
  reference: string;
}
