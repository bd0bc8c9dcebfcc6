/** The invitation list in the store: new invitations and the validation of a code on the principal. */
import { ajouterJournalDans } from "../../core/journal";
import { dansTransaction, lireMeta, type TransactionEcriture } from "../../core/stockage";
import { creerInvitation, verifierInvitation, type Invitation, type Invite } from "./invitation";
import { ajouterEnTete, CLE_INVITATIONS, indiceParCode, listeInvitations } from "./listeInvitations";

export const MESSAGE_CODE_MAL_FORME = "Saisissez le code d'invitation à 6 chiffres.";
export const MESSAGE_CODE_INCONNU = "Aucun code d'invitation correspondant trouvé sur cet appareil maître.";

/** The stored list, or an empty one when none is stored or the value is not a list. */
export async function lireInvitations(): Promise<Invitation[]> {
  return listeInvitations(await lireMeta(CLE_INVITATIONS)) ?? [];
}

async function invitationsDans(tx: TransactionEcriture): Promise<Invitation[]> {
  const enregistrement = (await tx.objectStore("meta").get(CLE_INVITATIONS)) as { valeur?: unknown } | undefined;
  return listeInvitations(enregistrement?.valeur) ?? [];
}

export interface InvitationCreee {
  invitation: Invitation;
  invitations: Invitation[];
}

/** Draws an invitation against the stored list and stores it at the head; `tx` must cover `meta`. */
export async function inviterDans(
  tx: TransactionEcriture,
  invite: Invite,
  adresseBase: string,
  maintenant: number,
): Promise<InvitationCreee> {
  const stockees = await invitationsDans(tx);
  const invitation = creerInvitation(invite, adresseBase, { invitations: stockees, maintenant });
  const invitations = ajouterEnTete(stockees, invitation);
  await tx.objectStore("meta").put({ cle: CLE_INVITATIONS, valeur: invitations });
  return { invitation, invitations };
}

/** A new invitation for an existing collaborator; earlier ones stay as they are, nothing is journaled. */
export async function nouvelleInvitation(
  invite: Invite,
  adresseBase: string,
  maintenant: () => number = Date.now,
): Promise<InvitationCreee & { message: string }> {
  const creee = await dansTransaction(["meta"], (tx) => inviterDans(tx, invite, adresseBase, maintenant()));
  return {
    ...creee,
    message: `Nouvelle invitation 15 minutes générée pour ${invite.nom_complet} : code ${creee.invitation.code}.`,
  };
}

/**
 * Validates a code typed on the principal: the newest invitation with that code must
 * pass the validity test; it is then consumed and journaled under the collaborator's
 * identifier. Throws the refusal's sentence.
 */
export async function validerCodeInvitation(
  saisie: string,
  maintenant: () => number = Date.now,
): Promise<{ invitations: Invitation[]; message: string }> {
  const code = saisie.trim();
  if (!/^\d{6}$/.test(code)) throw new Error(MESSAGE_CODE_MAL_FORME);
  return dansTransaction(["meta", "journal"], async (tx) => {
    const stockees = await invitationsDans(tx);
    const indice = indiceParCode(stockees, code);
    const trouvee = stockees[indice];
    if (!trouvee) throw new Error(MESSAGE_CODE_INCONNU);
    const verification = verifierInvitation(trouvee, code, maintenant());
    if (!verification.valide) throw new Error(verification.raison);
    const invitations = stockees.map((i, n) => (n === indice ? { ...i, statut: "consommee" } : i));
    await tx.objectStore("meta").put({ cle: CLE_INVITATIONS, valeur: invitations });
    await ajouterJournalDans(tx, trouvee.identifiant, "INVITATION_VALIDEE", code, "15min_ok");
    return {
      invitations,
      message: `Invitation ${code} vérifiée et validée pour ${trouvee.nom_complet} (${trouvee.identifiant}). Ce collaborateur peut se connecter.`,
    };
  });
}
