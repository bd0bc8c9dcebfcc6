// The invitation list the server sends back after a device used a code. The server's
// list may be older than ours (an invitation created since the last publication), so
// it is merged into ours, never put in its place.
import { estObjet } from "../../core/stockage/types";

// Later statuses of an invitation's life; the ends all rank alike.
const RANG: Record<string, number> = { active: 0, reservee: 1, consommee: 2, expiree: 2, annulee: 2 };

function rang(statut: unknown): number {
  return RANG[String(statut)] ?? 0;
}

function cle(invitation: Record<string, unknown>): string {
  return `${String(invitation.code)}|${String(invitation.cree_le)}`;
}

/**
 * Our list, in our order, each invitation taking the server's status where the server's
 * is further along. Invitations the server holds and we no longer do are not brought back.
 * Returns null when nothing changes.
 */
export function fusionnerInvitations(locales: readonly unknown[], recues: readonly unknown[]): unknown[] | null {
  const statuts = new Map<string, unknown>();
  for (const r of recues) if (estObjet(r)) statuts.set(cle(r), r.statut);
  let change = false;
  const fusion = locales.map((l) => {
    if (!estObjet(l) || !statuts.has(cle(l))) return l;
    const statut = statuts.get(cle(l));
    if (rang(statut) <= rang(l.statut)) return l;
    change = true;
    return { ...l, statut };
  });
  return change ? fusion : null;
}
