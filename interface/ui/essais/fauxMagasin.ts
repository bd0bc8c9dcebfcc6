import type { Magasin } from "../affichage/preferences";

/** In-memory preference store for tests; `casse` makes every access throw. */
export function fauxMagasin(
  initial: Record<string, string> = {},
  casse = false,
): Magasin & { donnees: Map<string, string>; removeItem(cle: string): void } {
  const donnees = new Map(Object.entries(initial));
  const verifier = () => {
    if (casse) throw new Error("QuotaExceededError");
  };
  return {
    donnees,
    getItem: (cle) => (verifier(), donnees.get(cle) ?? null),
    setItem: (cle, valeur) => (verifier(), void donnees.set(cle, valeur)),
    removeItem: (cle) => (verifier(), void donnees.delete(cle)),
  };
}

/** Stands for the document root: records the attribute and the style variables set on it. */
export function fausseRacine() {
  const proprietes = new Map<string, string>();
  const attributs = new Map<string, string>();
  const racine = {
    style: { setProperty: (nom: string, valeur: string) => void proprietes.set(nom, valeur) },
    setAttribute: (nom: string, valeur: string) => void attributs.set(nom, valeur),
  };
  return { racine: racine as unknown as HTMLElement, proprietes, attributs };
}
