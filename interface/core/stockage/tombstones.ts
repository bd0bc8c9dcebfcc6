import { TABLES_MODULES } from "../catalogue";
import { dansTransaction, type TransactionEcriture } from "./base";
import { ajusterFormationDans } from "./comptesFormation";
import { ajouterJournalDans } from "./journal";
import { lireMeta } from "./lectures";
import { supprimerTous } from "./lot";
import { estObjet, type Tombstone } from "./types";

const estFormation = (fiche: unknown): boolean => estObjet(fiche) && fiche.est_formation === true;

export const CLE_TOMBSTONES = "tombstones_sync";
/** Bound that keeps the metadata record, carried by every packet and snapshot, small. */
export const MAX_TOMBSTONES = 2000;

/** A stored or received list; anything of the wrong shape reads as nothing. */
export function normaliserTombstones(valeur: unknown): Tombstone[] {
  if (!Array.isArray(valeur)) return [];
  const tombstones: Tombstone[] = [];
  for (const t of valeur) {
    if (!estObjet(t) || typeof t.table !== "string" || typeof t.id !== "string") continue;
    tombstones.push({
      table: t.table,
      id: t.id,
      deleted_at: String(t.deleted_at ?? ""),
      deleted_by: String(t.deleted_by ?? ""),
    });
  }
  return tombstones;
}

/**
 * Ordered merge keyed by table and id: a known record keeps its place and
 * takes the newer tombstone, a new one goes at the end; the oldest beyond the
 * bound are dropped.
 */
export function fusionnerListes(locale: readonly Tombstone[], recues: readonly Tombstone[]): Tombstone[] {
  const carte = new Map<string, Tombstone>();
  for (const t of [...locale, ...recues]) carte.set(`${t.table}|${t.id}`, t);
  return [...carte.values()].slice(-MAX_TOMBSTONES);
}

export function lireTombstonesDe(enregistrement: unknown): Tombstone[] {
  return normaliserTombstones(estObjet(enregistrement) ? enregistrement.valeur : undefined);
}

export async function lireTombstones(): Promise<Tombstone[]> {
  return normaliserTombstones(await lireMeta(CLE_TOMBSTONES));
}

export async function fusionnerTombstones(recues: readonly unknown[]): Promise<Tombstone[]> {
  return dansTransaction(["meta"], async (tx) => {
    const meta = tx.objectStore("meta");
    const liste = fusionnerListes(lireTombstonesDe(await meta.get(CLE_TOMBSTONES)), normaliserTombstones(recues));
    await meta.put({ cle: CLE_TOMBSTONES, valeur: liste });
    return liste;
  });
}

/**
 * The received tombstones worth keeping: of a module table, with an id and both stamps as
 * text, one per record (the last one given). Junk could otherwise push every real
 * tombstone out of the bound.
 */
export function tombstonesRecevables(recues: readonly unknown[]): Tombstone[] {
  const carte = new Map<string, Tombstone>();
  for (const t of recues) {
    if (!estObjet(t) || typeof t.table !== "string" || !TABLES_MODULES.includes(t.table)) continue;
    if (typeof t.id !== "string" || t.id === "") continue;
    if (typeof t.deleted_at !== "string" || typeof t.deleted_by !== "string") continue;
    carte.set(`${t.table}|${t.id}`, { table: t.table, id: t.id, deleted_at: t.deleted_at, deleted_by: t.deleted_by });
  }
  return [...carte.values()];
}

/**
 * Inside the caller's transaction, which must cover the five module tables, `meta` and
 * `journal`: deletes the local records that received tombstones name, whatever their
 * modification date, merges the well-formed tombstones into the local list and journals
 * the count. Returns the number of records deleted.
 */
export async function appliquerTombstonesDans(
  tx: TransactionEcriture,
  recues: readonly unknown[],
  utilisateur: string,
): Promise<number> {
  const valides = tombstonesRecevables(recues);
  if (valides.length === 0) return 0;
  const trouvees = await Promise.all(valides.map((t) => tx.objectStore(t.table).get(t.id) as Promise<unknown>));
  const supprimees = valides.filter((_, i) => trouvees[i] !== undefined);
  for (const table of TABLES_MODULES) {
    const ids = supprimees.filter((t) => t.table === table).map((t) => t.id);
    if (ids.length > 0) await supprimerTous(tx.objectStore(table), ids);
  }
  for (const table of TABLES_MODULES) {
    const formation = valides.filter((t, i) => t.table === table && estFormation(trouvees[i])).length;
    await ajusterFormationDans(tx, table, -formation);
  }
  const meta = tx.objectStore("meta");
  const liste = fusionnerListes(lireTombstonesDe(await meta.get(CLE_TOMBSTONES)), valides);
  await meta.put({ cle: CLE_TOMBSTONES, valeur: liste });
  if (supprimees.length > 0)
    await ajouterJournalDans(tx, utilisateur, "SYNC_TOMBSTONES", "sync_locale", `nb=${supprimees.length}`);
  return supprimees.length;
}

/** The same in a transaction of its own: the deletions, the list and the line stand or fall together. */
export function appliquerTombstones(recues: readonly unknown[], utilisateur: string): Promise<number> {
  return dansTransaction([...TABLES_MODULES, "meta", "journal"], (tx) =>
    appliquerTombstonesDans(tx, recues, utilisateur),
  );
}
