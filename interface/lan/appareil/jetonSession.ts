/** The collaborator's session token, kept for the tab's life; a browser without a session store keeps it until the page reloads. */

export const CLE_JETON = "zivaro-wifi-secondary-token";

export type MagasinJetons = Pick<Storage, "getItem" | "setItem" | "removeItem">;

export function magasinJetonsParDefaut(): MagasinJetons | null {
  try {
    return globalThis.sessionStorage ?? null;
  } catch {
    return null;
  }
}

export class JetonSession {
  constructor(private readonly magasin: MagasinJetons | null) {}

  lire(): string | null {
    try {
      return this.magasin?.getItem(CLE_JETON) || null;
    } catch {
      return null;
    }
  }

  garder(token: string): void {
    try {
      this.magasin?.setItem(CLE_JETON, token);
    } catch {
      // Without the session store the sign-in lasts until the page reloads.
    }
  }

  oublier(): void {
    try {
      this.magasin?.removeItem(CLE_JETON);
    } catch {
      // Nothing stored.
    }
  }
}
