import { dansTransaction, ouvrirBase } from "./base";
import { estObjet } from "./types";

/** A whole table: lists and exports read everything and filter in memory. */
export async function lireTable<T = Record<string, unknown>>(table: string): Promise<T[]> {
  return (await (await ouvrirBase()).getAll(table)) as T[];
}

export async function lireEnregistrement<T = Record<string, unknown>>(
  table: string,
  cle: string,
): Promise<T | undefined> {
  return (await (await ouvrirBase()).get(table, cle)) as T | undefined;
}

/** Plain write of a whole record, for the tables their owners write directly. */
export async function ecrireEnregistrement(table: string, enregistrement: Record<string, unknown>): Promise<void> {
  await dansTransaction([table], async (tx) => {
    await tx.objectStore(table).put(enregistrement);
  });
}

async function lireValeur(table: "parametres" | "meta", cle: string): Promise<unknown> {
  const enregistrement: unknown = await (await ouvrirBase()).get(table, cle);
  return estObjet(enregistrement) ? enregistrement.valeur : undefined;
}

/** The `valeur` of a settings record, or undefined. */
export function lireParametre(cle: string): Promise<unknown> {
  return lireValeur("parametres", cle);
}

export async function ecrireParametre(cle: string, valeur: unknown): Promise<void> {
  await ecrireEnregistrement("parametres", { cle, valeur });
}

/** The `valeur` of a metadata record, or undefined. */
export function lireMeta(cle: string): Promise<unknown> {
  return lireValeur("meta", cle);
}

export async function ecrireMeta(cle: string, valeur: unknown): Promise<void> {
  await ecrireEnregistrement("meta", { cle, valeur });
}

/**
 * Whether a record of `table` holds `valeur` under `cle`: through the field's index
 * when the table has one, so that a single value is looked up without reading the table.
 */
export async function valeurPrise(table: string, cle: string, valeur: string): Promise<boolean> {
  const base = await ouvrirBase();
  const tx = base.transaction(table, "readonly");
  if (tx.store.indexNames.contains(cle)) return (await tx.store.index(cle).count(valeur)) > 0;
  return ((await tx.store.getAll()) as Record<string, unknown>[]).some((f) => String(f[cle] ?? "") === valeur);
}

/**
 * The texts beginning with `prefixe` that the records of `table` hold under `cle`, read at
 * once: the index's range when the field has one, else the whole table.
 */
export async function valeursCommencantPar(table: string, cle: string, prefixe: string): Promise<string[]> {
  const base = await ouvrirBase();
  const tx = base.transaction(table, "readonly");
  const fiches = (
    tx.store.indexNames.contains(cle)
      ? await tx.store.index(cle).getAll(IDBKeyRange.bound(prefixe, prefixe + "\uffff"))
      : await tx.store.getAll()
  ) as Record<string, unknown>[];
  return fiches.map((f) => f[cle]).filter((v): v is string => typeof v === "string" && v.startsWith(prefixe));
}
