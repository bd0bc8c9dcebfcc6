/** Creating a collaborator account with its first invitation. */
import { ajouterJournalDans } from "../../core/journal";
import { dansTransaction, nouvelUuid } from "../../core/stockage";
import { cleIdentifiant, lireComptes, trouverCompte, type Compte } from "../compte";
import { deriverSecretHex, genererSelHex } from "../derivation";
import { estPinValide } from "../pin";
import type { Invitation } from "./invitation";
import { inviterDans } from "./invitationsStockees";

export const ROLES_COLLABORATEUR = ["gestionnaire", "operateur", "lecteur"] as const;
export type RoleCollaborateur = (typeof ROLES_COLLABORATEUR)[number];

export const MESSAGE_SAISIE_COLLABORATEUR =
  "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.";
export const MESSAGE_IDENTIFIANT_EXISTANT = "Cet identifiant existe déjà sur cet appareil.";
export const LONGUEUR_MIN_MOT_DE_PASSE = 6;

export interface SaisieCollaborateur {
  nomComplet: string;
  identifiant: string;
  motDePasse: string;
  pin: string;
  role: string;
  telephone: string;
}

/** The refusal of the entries, or null; one message for every missing or short entry. */
export function verifierSaisieCollaborateur(s: SaisieCollaborateur, comptes: readonly Compte[]): string | null {
  const complet =
    s.nomComplet.trim() !== "" &&
    s.identifiant.trim() !== "" &&
    Array.from(s.motDePasse).length >= LONGUEUR_MIN_MOT_DE_PASSE &&
    estPinValide(s.pin);
  if (!complet) return MESSAGE_SAISIE_COLLABORATEUR;
  if (trouverCompte(comptes, s.identifiant)) return MESSAGE_IDENTIFIANT_EXISTANT;
  return null;
}

/** A collaborator is never made owner: anything but the three collaborator roles reads as "operateur". */
export function roleCollaborateur(role: string): RoleCollaborateur {
  return (ROLES_COLLABORATEUR as readonly string[]).includes(role) ? (role as RoleCollaborateur) : "operateur";
}

export interface CollaborateurCree {
  compte: Compte;
  invitation: Invitation;
  invitations: Invitation[];
  message: string;
}

/**
 * Derives the PIN and the password on one salt (before the transaction, which would
 * commit while waiting), then writes the account, its invitation at the head of the
 * stored list and the journal line in one transaction that checks the identifier
 * again: two presses cannot make two accounts of the same identifier.
 */
export async function creerCollaborateur(
  saisie: SaisieCollaborateur,
  auteur: string,
  adresseBase: string,
  maintenant: () => number = Date.now,
): Promise<CollaborateurCree> {
  const refus = verifierSaisieCollaborateur(saisie, await lireComptes());
  if (refus) throw new Error(refus);
  const identifiant = cleIdentifiant(saisie.identifiant);
  const sel = genererSelHex(16);
  const [pinHash, motDePasseHash] = await Promise.all([
    deriverSecretHex(saisie.pin, sel),
    deriverSecretHex(saisie.motDePasse, sel),
  ]);
  const compte: Compte = {
    id: nouvelUuid(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: saisie.nomComplet.trim(),
    role: roleCollaborateur(saisie.role),
    sel_hex: sel,
    pin_hash_hex: pinHash,
    mot_de_passe_hash_hex: motDePasseHash,
    actif: true,
    premier_acces: true,
    telephone_whatsapp: saisie.telephone.trim(),
    cree_le: new Date(maintenant()).toISOString(),
  };
  return dansTransaction(["comptes", "meta", "journal"], async (tx) => {
    const comptes = (await tx.objectStore("comptes").getAll()) as Compte[];
    if (trouverCompte(comptes, identifiant)) throw new Error(MESSAGE_IDENTIFIANT_EXISTANT);
    await tx.objectStore("comptes").add(compte);
    const { invitation, invitations } = await inviterDans(tx, compte, adresseBase, maintenant());
    await ajouterJournalDans(tx, auteur || "proprietaire", "AJOUT_COLLABORATEUR", identifiant, compte.role);
    return {
      compte,
      invitation,
      invitations,
      message: `Collaborateur créé (premier accès protégé). Invitation ${invitation.code} valable 15 minutes prête.`,
    };
  });
}
