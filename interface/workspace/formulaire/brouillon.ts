/** A new record's draft in the preference store: one per module and mode; store failures are ignored. */

export interface MagasinBrouillon {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
  removeItem(cle: string): void;
}

export function magasinBrouillon(): MagasinBrouillon | null {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

/** Training and normal mode keep separate drafts. */
export const cleBrouillon = (moduleId: string, formation: boolean): string =>
  "zivaro-draft-" + moduleId + "-" + (formation ? "form" : "op");

export function lireBrouillon(magasin: MagasinBrouillon | null, cle: string): Record<string, unknown> | null {
  try {
    const texte = magasin?.getItem(cle);
    if (!texte) return null;
    const valeur: unknown = JSON.parse(texte);
    return typeof valeur === "object" && valeur !== null && !Array.isArray(valeur)
      ? (valeur as Record<string, unknown>)
      : null;
  } catch {
    return null;
  }
}

export function ecrireBrouillon(
  magasin: MagasinBrouillon | null,
  cle: string,
  valeurs: Readonly<Record<string, unknown>>,
): void {
  try {
    magasin?.setItem(cle, JSON.stringify(valeurs));
  } catch {
    // A full or refused store: the form works without a draft.
  }
}

export function effacerBrouillon(magasin: MagasinBrouillon | null, cle: string): void {
  try {
    magasin?.removeItem(cle);
  } catch {
    // Same as above.
  }
}
