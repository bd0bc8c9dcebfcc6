// The journal in the store: appends inside a caller's transaction or their own,
// reads in stamp order, and the check of the whole chain read lot by lot.

import type { IDBPIndex } from "idb";
import {
  EMPREINTE_INITIALE,
  empreinteEntree,
  horodatageApres,
  premiereRupture,
  type ContenuEntree,
  type EntreeJournal,
  type ResultatVerification,
} from "../chaineJournal";
import { dansTransaction, ouvrirBase, type TransactionEcriture } from "./base";
import { horloge } from "./horloge";
import { nouvelUuid } from "./identifiants";

type IndexJournal = IDBPIndex<unknown, ["journal"], "journal", "horodatage", "readonly">;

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
  return dansTransaction(["journal"], (tx) =>
    ajouterJournalDans(tx, utilisateur, action, cible, details),
  );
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
 * Hands the journal over in `horodatage` order, lot by lot, until `traiter`
 * returns false. The next lot is requested before the current one is handed
 * over, so the database fetches it while the caller works. Entries sharing a
 * stamp are ordered by id in the index; those already handed over are skipped
 * when the next lot starts at that stamp.
 */
export async function parcourirJournal(
  taille: number,
  traiter: (lot: EntreeJournal[]) => boolean,
  index?: IndexJournal,
): Promise<void> {
  index ??= (await ouvrirBase()).transaction("journal").store.index("horodatage");
  let apres: string | undefined;
  let dejaLus = 0;
  let demande = index.getAll(null, taille);
  for (;;) {
    const demandes = apres === undefined ? taille : taille + dejaLus;
    const recus = (await demande) as EntreeJournal[];
    const lot = apres === undefined ? recus : recus.slice(dejaLus);
    if (lot.length === 0) return;
    const dernier = lot[lot.length - 1]!.horodatage;
    let egaux = 0;
    while (egaux < lot.length && lot[lot.length - 1 - egaux]!.horodatage === dernier) egaux++;
    dejaLus = dernier === apres ? dejaLus + egaux : egaux;
    apres = dernier;
    const suite = recus.length === demandes;
    if (suite) {
      demande = index.getAll(IDBKeyRange.lowerBound(apres), taille + dejaLus);
      // Left unread when the caller stops early.
      demande.catch(() => undefined);
    }
    if (!traiter(lot) || !suite) return;
  }
}

/**
 * Verifies the whole chain, read lot by lot so that reading and hashing
 * overlap; the count comes from the same read transaction.
 */
/** Entries verified so far and the journal's size, reported after each lot. */
export type ProgresVerification = (verifiees: number, total: number) => void;

export async function verifierJournal(tailleLot = 5000, auProgres?: ProgresVerification): Promise<ResultatVerification> {
  const index = (await ouvrirBase()).transaction("journal").store.index("horodatage");
  const total = index.count();
  total.catch(() => undefined);
  // The count is answered before the first lot: same transaction, requests in order.
  let totalConnu = 0;
  void total.then((n) => (totalConnu = n), () => undefined);
  let attendue = EMPREINTE_INITIALE;
  let position = 0;
  let anomalieIndex = -1;
  await parcourirJournal(tailleLot, (lot) => {
    const rupture = premiereRupture(lot, attendue);
    if (rupture >= 0) {
      anomalieIndex = position + rupture;
      return false;
    }
    attendue = lot[lot.length - 1]!.hash_courant;
    position += lot.length;
    auProgres?.(position, totalConnu);
    return true;
  }, index);
  return anomalieIndex < 0
    ? { intact: true, total: await total }
    : { intact: false, total: await total, anomalieIndex };
}
