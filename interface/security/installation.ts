/** Owner set-up: the entries' checks, the first profile and the owner's creation. */
import { texteErreur } from "../core/erreurs";
import { ajouterJournalDans } from "../core/journal";
import { dansTransaction, nouvelUuid } from "../core/stockage";
import { appliquerPays, CLE_STRUCTURE, structureParDefaut, type Structure } from "../profil";
import type { BrouillonInstallation } from "./brouillonInstallation";
import type { Compte } from "./compte";
import { deriverSecretHex, genererSelHex } from "./derivation";
import { estPinValide } from "./pin";
import { genererCleSecours, verificateurCleSecours } from "./secours/cleSecours";
import { ecrireSession } from "./session";

export const ERREUR_PROPRIETAIRE_EXISTANT = "Un compte existe déjà sur cet appareil : l'initialisation est annulée.";

/** The refusal of the set-up entries, or null when they can be used. */
export function verifierInstallation(identifiant: string, pin: string, confirmation: string): string | null {
  if (identifiant.trim() === "") return "L'identifiant Propriétaire est obligatoire.";
  if (!estPinValide(pin)) return "Le code PIN doit comporter exactement 6 chiffres.";
  if (pin !== confirmation) return MESSAGE_CONFIRMATION_PIN;
  return null;
}

export const MESSAGE_CONFIRMATION_PIN = "Les deux codes PIN ne correspondent pas.";

/**
 * The first company profile, from the set-up entries (step 2 may never have been opened);
 * an empty entry keeps the profile's default.
 */
export function construireStructure(saisie: Omit<BrouillonInstallation, "etape" | "identifiant">): Structure {
  const defauts = appliquerPays(structureParDefaut(), saisie.paysCode);
  return {
    ...defauts,
    nomOrganisme: saisie.nomOrganisme.trim() || defauts.nomOrganisme,
    villeSignature: saisie.villeSignature.trim() || defauts.villeSignature,
    signataireNom: saisie.signataireNom.trim(),
    signataireFonction: saisie.signataireFonction.trim() || defauts.signataireFonction,
  };
}

/**
 * Creates the owner, writes the first profile and journals INITIALISATION in
 * one transaction that first checks that no account exists: a second press
 * or a second window cannot make two owners, and a failed write leaves no
 * half set-up. The PIN and the recovery key are derived before, since the
 * transaction would commit while it waited on the derivation. Signs the owner
 * in; the key is answered once, to be shown and saved by the owner.
 */
export async function creerProprietaire(
  identifiant: string,
  pin: string,
  structure: Structure,
): Promise<{ compte: Compte; cleSecours: string }> {
  const refus = verifierInstallation(identifiant, pin, pin);
  if (refus) throw new Error(refus);
  const nom = identifiant.trim();
  const sel = genererSelHex(16);
  const cleSecours = genererCleSecours();
  const compte: Compte = {
    id: nouvelUuid(),
    identifiant: nom,
    nom_affiche: nom,
    nom_complet: structure.signataireNom.trim() || nom,
    role: "proprietaire",
    sel_hex: sel,
    pin_hash_hex: await deriverSecretHex(pin, sel),
    cle_secours_hash_hex: await verificateurCleSecours(cleSecours, sel),
    actif: true,
    cree_le: new Date().toISOString(),
  };
  await dansTransaction(["comptes", "parametres", "journal"], async (tx) => {
    const comptes = tx.objectStore("comptes");
    if ((await comptes.count()) > 0) throw new Error(ERREUR_PROPRIETAIRE_EXISTANT);
    await comptes.add(compte);
    await tx.objectStore("parametres").put({ cle: CLE_STRUCTURE, valeur: structure });
    await ajouterJournalDans(tx, nom, "INITIALISATION", "appareil_maitre", structure.nomOrganisme);
  });
  ecrireSession(compte.id);
  return { compte, cleSecours };
}

/** The sentence the set-up screen shows when the creation fails. */
export function messageEchecCreation(erreur: unknown): string {
  const texte = texteErreur(erreur);
  return texte === ERREUR_PROPRIETAIRE_EXISTANT ? texte : "Création du compte impossible : " + texte;
}
