// Commits of this page, told to whoever keeps a copy of the data elsewhere (the LAN
// server's snapshot), so that the copy is rebuilt when, and only when, its stores changed.

type Ecoute = (tables: readonly string[]) => void;

const ecoutes = new Set<Ecoute>();

/** Called once a write over `tables` has committed. */
export function signalerEcriture(tables: readonly string[]): void {
  for (const ecoute of ecoutes) ecoute(tables);
}

/** Listens to committed writes; returns the function that stops listening. */
export function ecouterEcritures(ecoute: Ecoute): () => void {
  ecoutes.add(ecoute);
  return () => ecoutes.delete(ecoute);
}
