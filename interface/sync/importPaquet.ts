import { MODULES } from "../core/catalogue";
import {
  CLE_TOMBSTONES,
  ajusterFormationDans,
  appliquerTombstonesDans,
  dansTransaction,
  lireTombstonesDe,
  type TransactionEcriture,
} from "../core/stockage";
import { journaliserFichesRefusees } from "../core/fichesRefusees";
import { recevoirPiecesDans, TABLES_PIECES_RECUES } from "../core/stockage/piecesRecues";
import { messageFichesRefusees } from "../core/verificationFiche";
import { comparerPaquet } from "./comparaison";
import { fileConflits } from "./conflits";
import type { FileConflits } from "./fileConflits";
import { MESSAGE_IMPORT_ANNULE, MESSAGE_PAQUET_INVALIDE, messageImport, messageNumerosEnDouble } from "./messages";
import { lirePaquet, type PaquetRecu } from "./paquet";
import type { Conflit, FicheEchangee } from "./types";

export interface BilanImport {
  ajoutes: number;
  remplaces: number;
  supprimes: number;
  conflits: Conflit[];
  /** Numbers the two machines both issued, with different content: both pieces kept. */
  numerosEnDouble: string[];
}

const estFormation = (fiche: unknown) => (fiche as { est_formation?: unknown } | undefined)?.est_formation === true;

/** Writes received records as they are, keeping the table's training count in step. */
async function ecrireRecues(
  tx: TransactionEcriture,
  table: string,
  locales: Map<string, FicheEchangee>,
  recues: readonly FicheEchangee[],
): Promise<void> {
  const magasin = tx.objectStore(table);
  let delta = 0;
  for (const fiche of recues) {
    delta += Number(estFormation(fiche)) - Number(estFormation(locales.get(fiche.id)));
    locales.set(fiche.id, fiche);
  }
  await Promise.all(recues.map((fiche) => magasin.put(fiche)));
  await ajusterFormationDans(tx, table, delta);
}

/**
 * Applies a checked packet inside the caller's transaction: its tombstones, then each
 * module table compared with ours. A received record that a tombstone here names is not
 * added: the deletion wins. A tombstone older than our record's last change deletes
 * nothing: it is a conflict, the record kept or deleted by the user's choice.
 */
async function appliquerDans(tx: TransactionEcriture, paquet: PaquetRecu, utilisateur: string): Promise<BilanImport> {
  const bilan: BilanImport = { ajoutes: 0, remplaces: 0, supprimes: 0, conflits: [], numerosEnDouble: [] };
  const tombstones = await appliquerTombstonesDans(tx, paquet.tombstones, utilisateur);
  bilan.supprimes = tombstones.supprimees;
  for (const { tombstone, fiche } of tombstones.plusAnciennes) {
    const { table, id } = tombstone;
    bilan.conflits.push({ table, id, local: fiche, distant: { id }, source: "paquet", supprime: "distant" });
  }
  const tombes = new Set(
    lireTombstonesDe(await tx.objectStore("meta").get(CLE_TOMBSTONES)).map((t) => `${t.table}|${t.id}`),
  );

  for (const table of TABLES) {
    const recues = paquet.tables.get(table);
    if (!recues) continue;
    const locales = (await tx.objectStore(table).getAll()) as FicheEchangee[];
    const fusion = comparerPaquet(locales, recues, table);
    const ajoutes = fusion.ajoutes.filter((f) => !tombes.has(`${table}|${f.id}`));
    await ecrireRecues(tx, table, new Map(locales.map((f) => [f.id, f])), [...ajoutes, ...fusion.remplaces]);
    bilan.ajoutes += ajoutes.length;
    bilan.remplaces += fusion.remplaces.length;
    bilan.conflits.push(...fusion.conflits);
  }
  const pieces = await recevoirPiecesDans(tx, paquet.pieces, paquet.reglements, utilisateur);
  bilan.ajoutes += pieces.ajoutees;
  bilan.remplaces += pieces.remplacees;
  bilan.numerosEnDouble = pieces.numerosEnDouble;
  return bilan;
}

const TABLES = MODULES.map((m) => m.table);
const TABLES_IMPORT = [...new Set([...TABLES, "meta", "journal", ...TABLES_PIECES_RECUES])];

/** Applies a checked packet in one transaction: a failure anywhere leaves the base as it was. */
export function appliquerPaquet(paquet: PaquetRecu, utilisateur: string): Promise<BilanImport> {
  return dansTransaction(TABLES_IMPORT, (tx) => appliquerDans(tx, paquet, utilisateur));
}

/** Carries a trial's counts out of the transaction it aborts. */
class Essai extends Error {
  constructor(readonly bilan: BilanImport) {
    super("essai");
  }
}

/** What the import would do, worked out by the import itself in a transaction then undone. */
export async function essayerPaquet(paquet: PaquetRecu, utilisateur: string): Promise<BilanImport> {
  try {
    await dansTransaction(TABLES_IMPORT, async (tx) => {
      throw new Essai(await appliquerDans(tx, paquet, utilisateur));
    });
  } catch (e) {
    if (e instanceof Essai) return e.bilan;
    throw e;
  }
  throw new Error("essai sans résultat");
}

/** Above this many deletions, an import asks first. */
export const SEUIL_SUPPRESSIONS = 3;

/** Asked, with the counts, before an import that would delete more than the threshold; true goes on. */
export type ConfirmationImport = (bilan: BilanImport) => Promise<boolean>;

/** The outcome shown to the user, and the counts when the packet was applied. */
export interface IssueImport {
  message: string;
  bilan: BilanImport | null;
}

/**
 * Imports a packet's text: checked whole, tried first when an answer can be asked, then
 * applied at once, its conflicts queued. Never throws.
 */
export async function importerPaquet(
  texte: string,
  utilisateur: string,
  file: FileConflits = fileConflits,
  confirmer?: ConfirmationImport,
): Promise<IssueImport> {
  const paquet = lirePaquet(texte);
  if (!paquet) return { message: MESSAGE_PAQUET_INVALIDE, bilan: null };
  let bilan: BilanImport;
  try {
    if (confirmer) {
      const essai = await essayerPaquet(paquet, utilisateur);
      if (essai.supprimes > SEUIL_SUPPRESSIONS && !(await confirmer(essai)))
        return { message: MESSAGE_IMPORT_ANNULE, bilan: null };
    }
    bilan = await appliquerPaquet(paquet, utilisateur);
  } catch {
    return { message: MESSAGE_PAQUET_INVALIDE, bilan: null };
  }
  file.ajouter(bilan.conflits);
  await journaliserFichesRefusees(utilisateur, "paquet", paquet.refusees);
  return {
    message:
      messageImport({ ...bilan, conflits: bilan.conflits.length }) +
      messageNumerosEnDouble(bilan.numerosEnDouble) +
      messageFichesRefusees(paquet.refusees),
    bilan,
  };
}
