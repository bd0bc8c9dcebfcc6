// The packet file: what it holds, its name, and the check of a received one before
// anything of it is applied.
import { MODULES } from "../core/catalogue";
import { horodatageFichier } from "../core/horodatageFichier";
import { APPLICATION } from "../core/identite";
import type { Tombstone } from "../core/stockage";
import type { Piece } from "../core/pieces/piece";
import type { Reglement } from "../core/stockage/paiementsPieces";
import { estPieceRecue, estReglementRecu } from "../core/stockage/piecesRecues";
import { trierFiches, type FicheRefusee } from "../core/verificationFiche";
import type { FicheEchangee } from "./types";

export const VERSION_FORMAT = 1;
/** Names the exporting machine; nothing reads it on import. */
export const APPAREIL_EMETTEUR = `${APPLICATION.nom} — appareil maître`;
export const TYPE_PAQUET = "application/json";

export interface Paquet {
  version_format: number;
  appareil_emetteur: string;
  genere_le: string;
  /** One list per module table, in catalogue order. */
  tables: Record<string, FicheEchangee[]>;
  tombstones: Tombstone[];
  /** Quotes, invoices and credit notes, drafts included, and their payments. */
  pieces: Piece[];
  reglements: Reglement[];
}

/**
 * A received packet found sound: the module tables it holds, each record reduced to the
 * catalogue, its tombstones as given, and the records refused against the catalogue.
 */
export interface PaquetRecu {
  tables: ReadonlyMap<string, readonly FicheEchangee[]>;
  tombstones: readonly unknown[];
  refusees: readonly FicheRefusee[];
  pieces: readonly Piece[];
  reglements: readonly Reglement[];
}

export function nomFichierPaquet(instantMs: number): string {
  return `sync-${APPLICATION.codeEdition.toLowerCase()}-${horodatageFichier(instantMs)}.json`;
}

export function textePaquet(paquet: Paquet): string {
  return JSON.stringify(paquet, null, 2);
}

const estObjet = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

const estFiche = (v: unknown): v is FicheEchangee => estObjet(v) && typeof v.id === "string" && v.id !== "";

/**
 * The packet in `texte`, or null when it is not one: not JSON, neither `tables` nor
 * `tombstones` (a backup chosen by mistake), either of the wrong shape, a module table
 * that is not a list, or a record without an identifier. Checked whole before anything
 * is written, so that a bad file changes nothing. A record whose fields break the catalogue
 * is left out alone, with its reason.
 */
export function lirePaquet(texte: string): PaquetRecu | null {
  let donnees: unknown;
  try {
    donnees = JSON.parse(texte);
  } catch {
    return null;
  }
  if (!estObjet(donnees) || (donnees.tables == null && donnees.tombstones == null && donnees.pieces == null))
    return null;
  const tables = donnees.tables ?? {};
  const tombstones = donnees.tombstones ?? [];
  if (!estObjet(tables) || !Array.isArray(tombstones)) return null;

  // Pieces are checked whole, an issued one against its seal: a packet with one that
  // does not hold is refused, as one with a record without identifier.
  const pieces = donnees.pieces ?? [];
  const reglements = donnees.reglements ?? [];
  if (!Array.isArray(pieces) || !pieces.every(estPieceRecue)) return null;
  if (!Array.isArray(reglements) || !reglements.every(estReglementRecu)) return null;

  const listes = new Map<string, readonly FicheEchangee[]>();
  const refusees: FicheRefusee[] = [];
  for (const module of MODULES) {
    const liste = tables[module.table];
    if (liste === undefined) continue;
    if (!Array.isArray(liste) || !liste.every(estFiche)) return null;
    const tri = trierFiches(module, liste, { idRequis: true });
    listes.set(module.table, tri.retenues as FicheEchangee[]);
    refusees.push(...tri.refusees);
  }
  return { tables: listes, tombstones, refusees, pieces, reglements };
}
