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
import { messageFichesRefusees } from "../core/verificationFiche";
import { comparerPaquet } from "./comparaison";
import { fileConflits } from "./conflits";
import type { FileConflits } from "./fileConflits";
import { MESSAGE_PAQUET_INVALIDE, messageImport } from "./messages";
import { lirePaquet, type PaquetRecu } from "./paquet";
import type { Conflit, FicheEchangee } from "./types";

export interface BilanImport {
  ajoutes: number;
  remplaces: number;
  supprimes: number;
  conflits: Conflit[];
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
 * Applies a checked packet in one transaction: its tombstones, then each module table
 * compared with ours inside it; a failure anywhere leaves the base as it was. A received
 * record that a tombstone here names is not added: the deletion wins.
 */
export function appliquerPaquet(paquet: PaquetRecu, utilisateur: string): Promise<BilanImport> {
  const tables = MODULES.map((m) => m.table);
  return dansTransaction([...tables, "meta", "journal"], async (tx) => {
    const bilan: BilanImport = { ajoutes: 0, remplaces: 0, supprimes: 0, conflits: [] };
    bilan.supprimes = await appliquerTombstonesDans(tx, paquet.tombstones, utilisateur);
    const tombes = new Set(
      lireTombstonesDe(await tx.objectStore("meta").get(CLE_TOMBSTONES)).map((t) => `${t.table}|${t.id}`),
    );

    for (const table of tables) {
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
    return bilan;
  });
}

/** The outcome shown to the user, and the counts when the packet was applied. */
export interface IssueImport {
  message: string;
  bilan: BilanImport | null;
}

/** Imports a packet's text: checked whole, applied at once, its conflicts queued. Never throws. */
export async function importerPaquet(
  texte: string,
  utilisateur: string,
  file: FileConflits = fileConflits,
): Promise<IssueImport> {
  const paquet = lirePaquet(texte);
  if (!paquet) return { message: MESSAGE_PAQUET_INVALIDE, bilan: null };
  let bilan: BilanImport;
  try {
    bilan = await appliquerPaquet(paquet, utilisateur);
  } catch {
    return { message: MESSAGE_PAQUET_INVALIDE, bilan: null };
  }
  file.ajouter(bilan.conflits);
  await journaliserFichesRefusees(utilisateur, "paquet", paquet.refusees);
  return {
    message: messageImport({ ...bilan, conflits: bilan.conflits.length }) + messageFichesRefusees(paquet.refusees),
    bilan,
  };
}
