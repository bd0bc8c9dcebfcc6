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
  | { intact: true; total: number }
  | { intact: false; total: number; anomalieIndex: number };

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

/** Walks the chain from `attendue` and gives the offset of the first entry that breaks it, or -1. */
export function premiereRupture(entrees: readonly EntreeJournal[], attendue: string): number {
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
