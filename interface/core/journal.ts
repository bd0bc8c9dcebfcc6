import type { IDBPIndex } from "idb";
import { empreinteSha256Synchrone } from "./empreinte";
import { dansTransaction, ouvrirBase, type TransactionEcriture } from "./stockage/base";
import { horloge } from "./stockage/horloge";
import { nouvelUuid } from "./stockage/identifiants";

export interface EntreeJournal {
  id: string;
  horodatage: string;
  utilisateur: string;
  action: string;
  cible: string;
  details: string;
  hash_precedent: string;
  hash_courant: string;
}

type IndexJournal = IDBPIndex<unknown, ["journal"], "journal", "horodatage", "readonly">;

export type ResultatVerification =
  | { intact: true; total: number }
  | { intact: false; total: number; anomalieIndex: number };

/** Predecessor fingerprint of the first entry. */
export const EMPREINTE_INITIALE = "0".repeat(64);

type ContenuEntree = Pick<
  EntreeJournal,
  "hash_precedent" | "horodatage" | "utilisateur" | "action" | "cible" | "details"
>;

export function empreinteEntree(entree: ContenuEntree): string {
  const champs = [
    entree.hash_precedent,
    entree.horodatage,
    entree.utilisateur,
    entree.action,
    entree.cible,
    entree.details,
  ];
  return empreinteSha256Synchrone(champs.map(String).join("|"));
}

/**
 * Stamp of a new entry: now, but always at least one millisecond after the
 * latest entry, so that the chain reads back in write order even when two
 * appends share a millisecond or the clock steps back.
 */
export function horodatageApres(precedent: string | undefined, maintenantMs: number): string {
  const dernier = precedent === undefined ? Number.NaN : Date.parse(precedent);
  const instant = Number.isNaN(dernier) ? maintenantMs : Math.max(maintenantMs, dernier + 1);
  return new Date(instant).toISOString();
}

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

/** Walks the chain from `attendue` and gives the offset of the first entry that breaks it, or -1. */
function premiereRupture(entrees: readonly EntreeJournal[], attendue: string): number {
  for (let i = 0; i < entrees.length; i++) {
    const entree = entrees[i]!;
    if (entree.hash_precedent !== attendue || empreinteEntree(entree) !== entree.hash_courant) return i;
    attendue = entree.hash_courant;
  }
  return -1;
}

/** Walks the chain and reports the first entry that breaks it. */
export function verifierChaine(entrees: readonly EntreeJournal[]): ResultatVerification {
  const rupture = premiereRupture(entrees, EMPREINTE_INITIALE);
  return rupture < 0
    ? { intact: true, total: entrees.length }
    : { intact: false, total: entrees.length, anomalieIndex: rupture };
}

/** Entries verified so far and the journal's size, reported after each lot. */
export type ProgresVerification = (verifiees: number, total: number) => void;

/**
 * Verifies the whole chain, read lot by lot so that reading and hashing
 * overlap; the count comes from the same read transaction.
 */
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
