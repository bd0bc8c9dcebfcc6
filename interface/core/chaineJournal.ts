// The journal's chain rules, free of any storage: an entry's fingerprint, the
// stamp of the next entry, and the check of a list of entries.

import { empreinteSha256Synchrone } from "./empreinte";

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

export type ResultatVerification =
  { intact: true; total: number } | { intact: false; total: number; anomalieIndex: number };

/** Predecessor fingerprint of the first entry. */
export const EMPREINTE_INITIALE = "0".repeat(64);

export type ContenuEntree = Pick<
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

/** What the walk along the chain needs of an entry, its own fingerprint already checked. */
export interface Maillon {
  id: string;
  horodatage: string;
  hash_precedent: string;
  hash_courant: string;
  empreinteJuste: boolean;
}

/**
 * Checks an entry's own fingerprint, which needs no other entry, so it can be
 * done while the journal is still being read in any order. A stamp that is
 * not text (never written by this code) becomes "": it sorts first and breaks.
 */
export function maillon(entree: EntreeJournal): Maillon {
  return {
    id: String(entree.id),
    horodatage: typeof entree.horodatage === "string" ? entree.horodatage : "",
    hash_precedent: entree.hash_precedent,
    hash_courant: entree.hash_courant,
    empreinteJuste: empreinteEntree(entree) === entree.hash_courant,
  };
}

/**
 * The order of the `horodatage` index: by stamp, then by id for equal stamps.
 * The append chains to the latest entry in that same order, so the check must
 * follow it too.
 */
export function comparerOrdreJournal(a: Maillon, b: Maillon): number {
  if (a.horodatage !== b.horodatage) return a.horodatage < b.horodatage ? -1 : 1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** Walks the chain from `attendue` and gives the offset of the first link that breaks it, or -1. */
export function premiereRupture(maillons: readonly Maillon[], attendue: string): number {
  for (let i = 0; i < maillons.length; i++) {
    const m = maillons[i]!;
    if (m.hash_precedent !== attendue || !m.empreinteJuste) return i;
    attendue = m.hash_courant;
  }
  return -1;
}

function resultat(maillons: readonly Maillon[]): ResultatVerification {
  const rupture = premiereRupture(maillons, EMPREINTE_INITIALE);
  return rupture < 0
    ? { intact: true, total: maillons.length }
    : { intact: false, total: maillons.length, anomalieIndex: rupture };
}

/** Walks the chain of entries given in stamp order and reports the first entry that breaks it. */
export function verifierChaine(entrees: readonly EntreeJournal[]): ResultatVerification {
  return resultat(entrees.map(maillon));
}

/**
 * Follows the chain from its first link, each link found by its predecessor's
 * fingerprint. When that takes as many steps as there are links, each to a link
 * after the last in stamp order, it met every link once, in stamp order: the
 * chain is intact, and no sort was needed. Any other case (a break, a fork,
 * links out of stamp order) gives false, and the walk in stamp order finds
 * where it breaks.
 */
function intacteSansTri(maillons: readonly Maillon[]): boolean {
  const parPrecedent = new Map<unknown, Maillon>();
  for (const m of maillons) {
    if (!m.empreinteJuste) return false;
    parPrecedent.set(m.hash_precedent, m);
  }
  let precedent: Maillon | undefined;
  let attendue = EMPREINTE_INITIALE;
  for (let vus = 0; vus < maillons.length; vus++) {
    const m = parPrecedent.get(attendue);
    if (!m || (precedent && comparerOrdreJournal(precedent, m) >= 0)) return false;
    precedent = m;
    attendue = m.hash_courant;
  }
  return true;
}

/**
 * Checks links gathered in any order. An intact chain is followed link to link
 * (far cheaper than sorting 100 000 links); otherwise the links are put into
 * stamp order (in place) and walked to find the first that breaks.
 */
export function verifierMaillons(maillons: Maillon[]): ResultatVerification {
  if (intacteSansTri(maillons)) return { intact: true, total: maillons.length };
  return resultat(maillons.sort(comparerOrdreJournal));
}
