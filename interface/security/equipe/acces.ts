/** Revoking and reactivating a collaborator's access. */
import { ajouterJournalDans } from "../../core/journal";
import { dansTransaction } from "../../core/stockage";
import type { Compte } from "../compte";

export const MESSAGE_PROPRIETAIRE_INTOUCHABLE = "Le compte Propriétaire ne peut être ni révoqué ni réactivé.";
export const MESSAGE_COMPTE_INTROUVABLE = "Ce compte n'existe plus sur cet appareil.";

/**
 * Flips `actif` on the stored account (read inside the transaction, so a stale
 * screen cannot undo another change) and journals it. The owner is refused.
 */
export async function basculerAcces(idCompte: string, auteur: string): Promise<{ compte: Compte; message: string }> {
  return dansTransaction(["comptes", "journal"], async (tx) => {
    const stocke = (await tx.objectStore("comptes").get(idCompte)) as Compte | undefined;
    if (!stocke) throw new Error(MESSAGE_COMPTE_INTROUVABLE);
    if (stocke.role === "proprietaire") throw new Error(MESSAGE_PROPRIETAIRE_INTOUCHABLE);
    const compte = { ...stocke, actif: stocke.actif !== true };
    await tx.objectStore("comptes").put(compte);
    await ajouterJournalDans(
      tx,
      auteur || "proprietaire",
      compte.actif ? "REACTIVATION_COLLAB" : "REVOCATION_COLLAB",
      compte.identifiant,
      compte.role,
    );
    return {
      compte,
      message: compte.actif
        ? `Compte ${compte.identifiant} réactivé.`
        : `Accès de ${compte.identifiant} révoqué immédiatement.`,
    };
  });
}
