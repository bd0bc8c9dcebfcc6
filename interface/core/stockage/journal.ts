// The journal in the store: appends inside a caller's transaction or their own,
// reads in stamp order, and the check of the whole chain read lot by lot.

import type { IDBPObjectStore } from "idb";
import {
  EMPREINTE_INITIALE,
  empreinteEntree,
  horodatageApres,
  maillon,
  verifierMaillons,
  type ContenuEntree,
  type EntreeJournal,
  type Maillon,
  type ResultatVerification,
} from "../chaineJournal";
import { dansTransaction, ouvrirBase, type TransactionEcriture } from "./base";
import { horloge } from "./horloge";
import { nouvelUuid } from "./identifiants";

type MagasinJournal = IDBPObjectStore<unknown, ["journal"], "journal", "readonly">;

/**
 * Appends an entry inside the caller's transaction, which must cover
 * `journal`: the line then stands or falls with the caller's change.
 * Everything between the read of the latest entry and the write is
 * synchronous, so the transaction stays alive.
 */
export async function ajouterJournalDans(
  tx: TransactionEcriture,
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
): Promise<EntreeJournal> {
  const journal = tx.objectStore("journal");
  const curseur = await journal.index("horodatage").openCursor(null, "prev");
  const precedente = curseur?.value as Partial<EntreeJournal> | undefined;
  const contenu: ContenuEntree = {
    hash_precedent: precedente ? String(precedente.hash_courant) : EMPREINTE_INITIALE,
    horodatage: horodatageApres(precedente?.horodatage, horloge.maintenantMs()),
    utilisateur,
    action,
    cible,
    details,
  };
  const entree: EntreeJournal = { id: nouvelUuid(), ...contenu, hash_courant: empreinteEntree(contenu) };
  // `add`, never `put`: an append must not overwrite an existing entry.
  await journal.add(entree);
  return entree;
}

/**
 * Appends an entry in its own transaction. The database serialises
 * read-write transactions on `journal`, so overlapping appends still chain
 * one after the other.
 */
export function ajouterJournal(
  utilisateur: string,
  action: string,
  cible: string,
  details: string,
): Promise<EntreeJournal> {
  return dansTransaction(["journal"], (tx) => ajouterJournalDans(tx, utilisateur, action, cible, details));
}

/** The whole journal in `horodatage` order. */
export async function lireJournal(): Promise<EntreeJournal[]> {
  const base = await ouvrirBase();
  return (await base.getAllFromIndex("journal", "horodatage")) as EntreeJournal[];
}

/** The `nombre` latest entries, newest first. */
export async function lireDernieresEntreesJournal(nombre: number): Promise<EntreeJournal[]> {
  const base = await ouvrirBase();
  const entrees: EntreeJournal[] = [];
  let curseur = await base.transaction("journal").store.index("horodatage").openCursor(null, "prev");
  while (curseur && entrees.length < nombre) {
    entrees.push(curseur.value as EntreeJournal);
    curseur = await curseur.continue();
  }
  return entrees;
}

/**
 * Hands the whole journal over lot by lot in the store's key order, which is
 * not stamp order (ids are random): WebKit reads through the `horodatage`
 * index at nearly twice the cost of the store itself. The next lot is
 * requested before the current one is handed over, so the database fetches
 * it while the caller works.
 */
export async function parcourirJournal(
  taille: number,
  traiter: (lot: EntreeJournal[]) => void,
  magasin?: MagasinJournal,
): Promise<void> {
  magasin ??= (await ouvrirBase()).transaction("journal").store;
  let demande = magasin.getAll(null, taille);
  for (;;) {
    const lot = (await demande) as EntreeJournal[];
    const suite = lot.length === taille;
    if (suite) demande = magasin.getAll(IDBKeyRange.lowerBound(lot[lot.length - 1]!.id, true), taille);
    if (lot.length > 0) traiter(lot);
    if (!suite) return;
  }
}

/** Entries verified so far and the journal's size, reported after each lot. */
export type ProgresVerification = (verifiees: number, total: number) => void;

/**
 * Verifies the whole chain: each entry's own fingerprint is checked as its lot
 * arrives, while the next lot is read; once all are in, the links are walked
 * in stamp order. The count comes from the same read transaction.
 */
export async function verifierJournal(
  tailleLot = 5000,
  auProgres?: ProgresVerification,
  surEntree?: (entree: EntreeJournal) => void,
): Promise<ResultatVerification> {
  const magasin = (await ouvrirBase()).transaction("journal").store;
  // Same transaction, requests answered in order: the count is known before the first lot.
  const total = magasin.count();
  let totalConnu = 0;
  void total.then(
    (n) => (totalConnu = n),
    () => undefined,
  );
  const maillons: Maillon[] = [];
  await parcourirJournal(
    tailleLot,
    (lot) => {
      for (const entree of lot) maillons.push(maillon(entree));
      if (surEntree) for (const entree of lot) surEntree(entree);
      auProgres?.(maillons.length, totalConnu);
    },
    magasin,
  );
  return verifierMaillons(maillons);
}
