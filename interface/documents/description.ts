/** What every document is made from: the PDF, the print page and the A4 preview read the same description. */
import type { Orientation } from "../hote/hote";
import type { Structure } from "../profil/structure";
import type { AlignementHorizontal, Densite, ReglageCellule } from "./preferencesTableau";

export type { Orientation };

/** `contrat` only has a stored orientation: no document uses it yet. */
export type TypeDocument = "fiche" | "liste" | "vierge" | "contrat";

/** The profile fields a document prints. */
export type StructureDocument = Pick<
  Structure,
  | "nomOrganisme"
  | "niveaux"
  | "mentionsDroite"
  | "afficherLogo"
  | "logoDataUrl"
  | "villeSignature"
  | "signataireFonction"
  | "signataireTitre"
  | "signataireNom"
  | "apposerSignature"
  | "signatureDataUrl"
  | "apposerCachet"
  | "cachetDataUrl"
>;

export interface DescriptionDocument {
  titre: string;
  reference?: string;
  /** JJ/MM/AAAA. */
  dateDocument: string;
  structure: StructureDocument;
  entetes: string[];
  /** Every cell already formatted (amounts included). */
  lignes: string[][];
  ligneTotaux?: string[];
  alignements?: AlignementHorizontal[];
  alignementsEntetes?: ReglageCellule[];
  alignementsCellules?: ReglageCellule[][];
  /** Used only with as many entries as `entetes`. */
  largeursColonnes?: string[];
  densiteTableau?: Densite;
  signable: boolean;
  orientation?: Orientation;
  typeDocument?: TypeDocument;
}

/** Outcome of a document action, with the PDF page description it was made from. */
export interface ResultatDocument {
  ok: boolean;
  message: string;
  chemin?: string;
  definition?: unknown;
}
