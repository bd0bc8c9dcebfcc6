import { TABLES_MODULES } from "../catalogue";
import { dansTransaction, type TransactionEcriture } from "./base";
import { ajusterFormationDans } from "./comptesFormation";
import { ajouterJournalDans } from "./journal";
import { lireMeta } from "./lectures";
import { supprimerTous } from "./lot";
import { estObjet, type Fiche, type Tombstone } from "./types";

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

/** What received tombstones did: records deleted, and those changed here after the deletion, kept. */
export interface TombstonesAppliquees {
  supprimees: number;
  /** The deletion is older than the local record's last change: the record stays until the user chooses. */
  plusAnciennes: { tombstone: Tombstone; fiche: Fiche }[];
}

/**
 * Whether a deletion made at `deleted_at` may remove a record last changed at `modifie_le`.
 * A deletion whose date cannot be read proves nothing against a dated change.
 */
function suppressionPlusRecente(deletedAt: string, fiche: unknown): boolean {
  const modifie = Date.parse(estObjet(fiche) && typeof fiche.modifie_le === "string" ? fiche.modifie_le : "");
  if (Number.isNaN(modifie)) return true;
  const supprime = Date.parse(deletedAt);
  return !Number.isNaN(supprime) && supprime >= modifie;
}

/**
 * Inside the caller's transaction, which must cover the five module tables, `meta` and
 * `journal`: deletes the local records that received tombstones name and that were not
 * changed here after the deletion, merges those tombstones into the local list and
 * journals the count. A record changed here later is left alone, its tombstone not kept:
 * it is answered for the user to choose.
 */
export async function appliquerTombstonesDans(
  tx: TransactionEcriture,
  recues: readonly unknown[],
  utilisateur: string,
): Promise<TombstonesAppliquees> {
  const resultat: TombstonesAppliquees = { supprimees: 0, plusAnciennes: [] };
  const valides = tombstonesRecevables(recues);
  if (valides.length === 0) return resultat;
  const trouvees = await Promise.all(valides.map((t) => tx.objectStore(t.table).get(t.id) as Promise<unknown>));
  const retenues: Tombstone[] = [];
  const supprimees: { tombstone: Tombstone; fiche: unknown }[] = [];
  valides.forEach((tombstone, i) => {
    const fiche = trouvees[i];
    if (fiche === undefined) retenues.push(tombstone);
    else if (suppressionPlusRecente(tombstone.deleted_at, fiche)) {
      retenues.push(tombstone);
      supprimees.push({ tombstone, fiche });
    } else resultat.plusAnciennes.push({ tombstone, fiche: fiche as Fiche });
  });
  for (const table of TABLES_MODULES) {
    const siennes = supprimees.filter((s) => s.tombstone.table === table);
    if (siennes.length === 0) continue;
    await supprimerTous(
      tx.objectStore(table),
      siennes.map((s) => s.tombstone.id),
    );
    await ajusterFormationDans(tx, table, -siennes.filter((s) => estFormation(s.fiche)).length);
  }
  const meta = tx.objectStore("meta");
  const liste = fusionnerListes(lireTombstonesDe(await meta.get(CLE_TOMBSTONES)), retenues);
  await meta.put({ cle: CLE_TOMBSTONES, valeur: liste });
  resultat.supprimees = supprimees.length;
  if (supprimees.length > 0)
    await ajouterJournalDans(tx, utilisateur, "SYNC_TOMBSTONES", "sync_locale", `nb=${supprimees.length}`);
  return resultat;
}

/** The same in a transaction of its own: the deletions, the list and the line stand or fall together. */
export function appliquerTombstones(recues: readonly unknown[], utilisateur: string): Promise<TombstonesAppliquees> {
  return dansTransaction([...TABLES_MODULES, "meta", "journal"], (tx) =>
    appliquerTombstonesDans(tx, recues, utilisateur),
  );
}
