/**
 * Code loaded on first use: one import in flight however many callers ask, the result
 * kept for the page's life, a failed import forgotten so that the next ask tries again
 * (a chunk can fail to arrive over a phone's Wi-Fi).
 */
export interface Chargeur<T> {
  /** What the import gave, once it has resolved; null before. */
  readonly charge: T | null;
  charger(): Promise<T>;
}

export function chargeur<T>(importer: () => Promise<T>): Chargeur<T> {
  let charge: T | null = null;
  let enCours: Promise<T> | null = null;
  return {
    get charge() {
      return charge;
    },
    charger() {
      if (charge !== null) return Promise.resolve(charge);
      enCours ??= importer().then(
        (valeur) => (charge = valeur),
        (erreur: unknown) => {
          enCours = null;
          throw erreur;
        },
      );
      return enCours;
    },
  };
}
