/** The stored invitation list (`meta` key `invitations_equipe`): newest first, at most 30. */
import type { Invitation } from "./invitation";

export const CLE_INVITATIONS = "invitations_equipe";
export const MAX_INVITATIONS = 30;

/** A stored value as a list: anything but a list is no list, entries that are not records are left out. */
export function listeInvitations(valeur: unknown): Invitation[] | null {
  if (!Array.isArray(valeur)) return null;
  return valeur.filter((i): i is Invitation => typeof i === "object" && i !== null && !Array.isArray(i));
}

/** The new invitation in front; the oldest beyond 30 drops out. */
export function ajouterEnTete(liste: readonly Invitation[], invitation: Invitation): Invitation[] {
  return [invitation, ...liste].slice(0, MAX_INVITATIONS);
}

/** Codes may repeat across the list: the newest invitation that has the code. */
export function indiceParCode(liste: readonly Invitation[], code: string): number {
  return liste.findIndex((i) => i.code === code);
}
