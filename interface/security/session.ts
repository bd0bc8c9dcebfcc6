/**
 * The session marker: the signed-in account's id in the window's session
 * store, so a reload stays signed in and closing the window forgets it.
 * A store that refuses (private mode, storage disabled) only costs the reload.
 */
export const CLE_SESSION = "zivaro-session-uid";

export function lireSession(): string | null {
  try {
    return sessionStorage.getItem(CLE_SESSION);
  } catch {
    return null;
  }
}

export function ecrireSession(idCompte: string): void {
  try {
    sessionStorage.setItem(CLE_SESSION, idCompte);
  } catch {
    // Ignored: see above.
  }
}

export function effacerSession(): void {
  try {
    sessionStorage.removeItem(CLE_SESSION);
  } catch {
    // Ignored: see above.
  }
}
