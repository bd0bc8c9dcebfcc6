import { TABLES_MODULES } from "../catalogue";
import { ajouterJournal } from "./journal";
import { dansTransaction } from "./base";
import { lireMeta } from "./lectures";
import { estObjet, type Tombstone } from "./types";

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
 * Deletes the local records that received tombstones name, whatever their
 * modification date, then merges the whole list into the local one.
 */
export async function appliquerTombstones(recues: readonly unknown[], utilisateur: string): Promise<number> {
  if (recues.length === 0) return 0;
  let supprimees = 0;
  for (const t of normaliserTombstones(recues)) {
    if (!TABLES_MODULES.includes(t.table) || t.id === "") continue;
    const supprimee = await dansTransaction([t.table], async (tx) => {
      const magasin = tx.objectStore(t.table);
      if ((await magasin.getKey(t.id)) === undefined) return false;
      await magasin.delete(t.id);
      return true;
    });
    if (supprimee) supprimees++;
  }
  await fusionnerTombstones(recues);
  if (supprimees > 0) await ajouterJournal(utilisateur, "SYNC_TOMBSTONES", "sync_locale", `nb=${supprimees}`);
  return supprimees;
}
