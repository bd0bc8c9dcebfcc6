/** The sentences of the encrypted backup, each in one place. */

export const MESSAGE_PHRASE_COURTE = "La phrase secrète doit contenir au moins 6 caractères.";
export const MESSAGE_PHRASE_COURTE_CHIFFREMENT = "La phrase de sauvegarde doit contenir au moins 6 caractères.";
/** Wrong pass phrase and damaged file on purpose read the same: GCM cannot tell them apart. */
export const MESSAGE_SAUVEGARDE_INVALIDE = "Phrase secrète incorrecte ou fichier de sauvegarde invalide.";
export const MESSAGE_SAUVEGARDE_SANS_TABLE =
  "Cette sauvegarde ne contient aucun registre lisible : rien n'a été restauré.";
export const MESSAGE_PHRASES_DIFFERENTES = "Les deux phrases secrètes ne correspondent pas.";
export const MESSAGE_ECHEC_SAUVEGARDE = "Échec de la sauvegarde.";
export const PREFIXE_SAUVEGARDE_CREEE = "Sauvegarde chiffrée AES-256-GCM créée. ";
export const MESSAGE_CHIFFREMENT_INDISPONIBLE =
  "Chiffrement indisponible sur cette page : ouvrez l'application de bureau pour les sauvegardes chiffrées.";

export function messageRestauration(tables: number, lignes: number): string {
  return `Sauvegarde restaurée : ${tables} module(s), ${lignes} fiche(s).`;
}

/** The safety copy of the current data could not be saved: the restore does not go on. */
export function messageSecuriteImpossible(raison: string): string {
  return `Copie de sécurité des données actuelles impossible, rien n'a été restauré : ${raison}`;
}
