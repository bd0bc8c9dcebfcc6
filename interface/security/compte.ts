/** The account record shared by the owner and the collaborators (`comptes` table). */
import { lireTable } from "../core/stockage";

export interface Compte {
  id: string;
  identifiant: string;
  nom_affiche: string;
  nom_complet: string;
  role: string;
  sel_hex: string;
  pin_hash_hex: string;
  mot_de_passe_hash_hex?: string;
  /** Owner only: the recovery key's derivation, with `sel_hex`; the key itself is never stored. */
  cle_secours_hash_hex?: string;
  actif: boolean;
  premier_acces?: boolean;
  telephone_whatsapp?: string;
  cree_le: string;
}

/** Every account, in key order. */
export function lireComptes(): Promise<Compte[]> {
  return lireTable<Compte>("comptes");
}

/** Identifiers are compared trimmed and in lower case. */
export function cleIdentifiant(identifiant: string): string {
  return identifiant.trim().toLowerCase();
}

export function trouverCompte(comptes: readonly Compte[], identifiant: string): Compte | undefined {
  const cle = cleIdentifiant(identifiant);
  return comptes.find((c) => typeof c.identifiant === "string" && c.identifiant.toLowerCase() === cle);
}
