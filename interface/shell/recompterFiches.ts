/** Record counts of the home screen: training records are never counted. */
import { MODULES } from "../core/catalogue";
import { compterFiches } from "../core/stockage";
import type { LecteurTable } from "../core/stockage/types";

export type Comptes = Readonly<Record<string, number>>;

export type { LecteurTable };

/** On the principal, the store's own counts; given a reader, its tables counted row by row. */
export async function recompterFiches(lire?: LecteurTable): Promise<Comptes> {
  if (!lire) return compterFiches();
  const comptes: Record<string, number> = {};
  for (const module of MODULES) {
    // Counted without copying: a phone recounts after every change it reads.
    let n = 0;
    for (const f of await lire(module.table)) if ((f as { est_formation?: unknown }).est_formation !== true) n++;
    comptes[module.id] = n;
  }
  return comptes;
}

export function totalFiches(comptes: Comptes): number {
  return Object.values(comptes).reduce((somme, n) => somme + n, 0);
}
