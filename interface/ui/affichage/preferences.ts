/** The preference store as the display rules see it: failures never reach the caller. */
export interface Magasin {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
}

export function magasinParDefaut(): Magasin | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

export function lire(magasin: Magasin | null, cle: string): string | null {
  try {
    return magasin?.getItem(cle) ?? null;
  } catch {
    return null;
  }
}

/** Writes under the global key and, with an account, under the account's key. */
export function ecrireGlobalEtCompte(
  magasin: Magasin | null,
  cle: string,
  compteId: string | null,
  valeur: string,
): void {
  try {
    magasin?.setItem(cle, valeur);
    if (compteId) magasin?.setItem(`${cle}-${compteId}`, valeur);
  } catch {
    // A full or refused store keeps the previous values; the display still changes.
  }
}

/** The account's value when it has one, else the device's. */
export function lireCompteOuGlobal(magasin: Magasin | null, cle: string, compteId: string | null): string | null {
  return (compteId ? lire(magasin, `${cle}-${compteId}`) : null) ?? lire(magasin, cle);
}
