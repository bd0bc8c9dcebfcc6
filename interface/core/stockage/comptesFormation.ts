/**
 * How many training records each module table holds, kept under one metadata key so
 * that the home counts come from the store's own counts without reading any record
 * (a flag that is not a valid key cannot be counted through an index). Every writer
 * of module records keeps it in step inside its own transaction; a table missing from
 * it is counted once by a full read, then kept.
 */
import { MODULES } from "../catalogue";
import { ouvrirBase, type TransactionEcriture } from "./base";
import { estObjet } from "./types";

export const CLE_COMPTES_FORMATION = "comptes_formation";

type ComptesParTable = Record<string, number>;

const estFormation = (fiche: unknown): boolean => estObjet(fiche) && fiche.est_formation === true;

function lireComptes(enregistrement: unknown): ComptesParTable {
  const valeur = estObjet(enregistrement) ? enregistrement.valeur : undefined;
  const comptes: ComptesParTable = {};
  if (!estObjet(valeur)) return comptes;
  for (const [table, n] of Object.entries(valeur))
    if (typeof n === "number" && Number.isInteger(n) && n >= 0) comptes[table] = n;
  return comptes;
}

/** The training records of `table`, when known. */
export async function formationConnueDans(tx: TransactionEcriture, table: string): Promise<number | undefined> {
  return lireComptes(await tx.objectStore("meta").get(CLE_COMPTES_FORMATION))[table];
}

/** Moves a known count by `delta`; an unknown one stays unknown, for the next count to establish. */
export async function ajusterFormationDans(tx: TransactionEcriture, table: string, delta: number): Promise<void> {
  if (delta === 0) return;
  const meta = tx.objectStore("meta");
  const comptes = lireComptes(await meta.get(CLE_COMPTES_FORMATION));
  if (comptes[table] === undefined) return;
  comptes[table] = Math.max(0, comptes[table] + delta);
  await meta.put({ cle: CLE_COMPTES_FORMATION, valeur: comptes });
}

/** Sets the counts of tables whose whole content was just written. */
export async function fixerFormationDans(
  tx: TransactionEcriture,
  contenus: readonly { table: string; fiches: readonly unknown[] }[],
): Promise<void> {
  const meta = tx.objectStore("meta");
  const comptes = lireComptes(await meta.get(CLE_COMPTES_FORMATION));
  for (const { table, fiches } of contenus) comptes[table] = fiches.filter(estFormation).length;
  await meta.put({ cle: CLE_COMPTES_FORMATION, valeur: comptes });
}

/** Records of each module table outside training mode, by module id. */
export async function compterFiches(): Promise<Record<string, number>> {
  const { totaux, formation } = await compterTables();
  return Object.fromEntries(MODULES.map((m, i) => [m.id, totaux[i]! - formation[m.table]!]));
}

/** Practice records of each module table, by module id. */
export async function compterFichesFormation(): Promise<Record<string, number>> {
  const { formation } = await compterTables();
  return Object.fromEntries(MODULES.map((m) => [m.id, formation[m.table]!]));
}

/** Each module table's size, in catalogue order, and its training records by table. */
async function compterTables(): Promise<{ totaux: number[]; formation: ComptesParTable }> {
  const base = await ouvrirBase();
  const tables = MODULES.map((m) => m.table);
  const tx = base.transaction([...tables, "meta"], "readonly");
  const [totaux, enregistrement] = await Promise.all([
    Promise.all(tables.map((t) => tx.objectStore(t).count())),
    tx.objectStore("meta").get(CLE_COMPTES_FORMATION),
  ]);
  await tx.done;
  const formation = lireComptes(enregistrement);
  // A count above the table's size can only come from a write that bypassed the store.
  const inconnues = tables.filter((t, i) => formation[t] === undefined || formation[t] > totaux[i]!);
  if (inconnues.length > 0) await etablirFormation(inconnues, formation);
  return { totaux, formation };
}

/** The one full read: counts the training records of tables not known yet, and keeps them. */
async function etablirFormation(tables: readonly string[], formation: ComptesParTable): Promise<void> {
  const base = await ouvrirBase();
  const tx = base.transaction([...tables, "meta"], "readwrite");
  const meta = tx.objectStore("meta");
  const tenus = lireComptes(await meta.get(CLE_COMPTES_FORMATION));
  for (const table of tables) {
    const n = (await tx.objectStore(table).getAll()).filter(estFormation).length;
    formation[table] = tenus[table] = n;
  }
  await meta.put({ cle: CLE_COMPTES_FORMATION, valeur: tenus });
  await tx.done;
}
