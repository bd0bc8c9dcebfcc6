import { openDB, type IDBPDatabase, type IDBPTransaction } from "idb";
import { MODULES } from "../catalogue";
import { APPLICATION } from "../identite";
import { dispositionBase } from "./disposition";
import { signalerEcriture } from "./ecritures";
import { SuiviEcritures } from "./suiviEcritures";

/** Fixed for life: renaming it would orphan every user's data. */
export const NOM_BASE = "zivaro_" + APPLICATION.identifiantPaquet.replace(/[^A-Za-z0-9]/g, "_");
/** 2 added the commercial documents' tables; each upgrade only creates what is missing. */
export const VERSION_BASE = 2;

export type Base = IDBPDatabase<unknown>;
export type TransactionEcriture = IDBPTransaction<unknown, string[], "readwrite">;

let connexion: Promise<Base> | null = null;

/** The shared connection, opened (and the tables created) on first use. */
export function ouvrirBase(): Promise<Base> {
  if (!connexion) {
    const ouverture = openDB(NOM_BASE, VERSION_BASE, {
      upgrade(base) {
        for (const table of dispositionBase(MODULES)) {
          if (base.objectStoreNames.contains(table.nom)) continue;
          const magasin = base.createObjectStore(table.nom, { keyPath: table.cle });
          for (const index of table.index) magasin.createIndex(index, index);
        }
      },
      // Another tab wants a newer schema: let it proceed, we reopen on next use.
      blocking() {
        void fermerBase();
      },
      terminated() {
        connexion = null;
      },
    });
    connexion = ouverture;
    ouverture.catch(() => {
      if (connexion === ouverture) connexion = null;
    });
  }
  return connexion;
}

export async function fermerBase(): Promise<void> {
  const ouverte = connexion;
  connexion = null;
  if (ouverte) (await ouverte.catch(() => null))?.close();
}

/**
 * Runs `travail` in one read-write transaction over `tables` and resolves once
 * it has committed. Any failure, including one thrown synchronously by a
 * request (a value that cannot be keyed or cloned), aborts the transaction so
 * that none of the writes already issued remains.
 */
export async function dansTransaction<T>(
  tables: string[],
  travail: (tx: TransactionEcriture) => Promise<T>,
): Promise<T> {
  const base = await ouvrirBase();
  const tx = base.transaction(tables, "readwrite");
  const fin = tx.done;
  fin.catch(() => undefined);
  const suivi = new SuiviEcritures();
  try {
    const resultat = await travail(suivi.surveiller(tx));
    await fin;
    signalerEcriture(tables, suivi.resultat);
    return resultat;
  } catch (erreur) {
    try {
      tx.abort();
    } catch {
      // Already aborted by the failed request, or already finished.
    }
    throw erreur;
  }
}
