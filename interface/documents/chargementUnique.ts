/**
 * A loader run once and shared by every caller; a failed load is forgotten, so the
 * next call tries again instead of failing for as long as the interface stays open.
 */
export function chargementUnique<T>(charger: () => Promise<T>): () => Promise<T> {
  let encours: Promise<T> | undefined;
  return () =>
    (encours ??= charger().catch((erreur: unknown) => {
      encours = undefined;
      throw erreur;
    }));
}
