// Commits of this page, told to whoever keeps a copy of the data elsewhere (the LAN
// server's copy), with the keys each store was written at, so that the copy takes only
// what changed.

/** Keys written per store in one commit; null when the store was written whole (cleared, a cursor). */
export type ClesEcrites = ReadonlyMap<string, ReadonlySet<string> | null>;

type Ecoute = (tables: readonly string[], cles: ClesEcrites) => void;

const ecoutes = new Set<Ecoute>();

/** Called once a write over `tables` has committed. */
export function signalerEcriture(tables: readonly string[], cles: ClesEcrites): void {
  for (const ecoute of ecoutes) ecoute(tables, cles);
}

/** Listens to committed writes; returns the function that stops listening. */
export function ecouterEcritures(ecoute: Ecoute): () => void {
  ecoutes.add(ecoute);
  return () => ecoutes.delete(ecoute);
}

const aucune: ReadonlySet<string> = new Set();

/** The keys a commit wrote in `table` (none when it did not touch it); null when written whole. */
export function clesDe(cles: ClesEcrites, table: string): ReadonlySet<string> | null {
  const ecrites = cles.get(table);
  return ecrites === undefined ? aucune : ecrites;
}
