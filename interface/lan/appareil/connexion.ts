// Joining with an invitation code and signing in from a collaborator's device. Secrets
// leave the device only as derivations on the account's salt; at first access the new
// PIN and password are derived on a fresh salt.
import { deriverSecretHex, genererSelHex } from "../../security/derivation";
import type { Recuperer } from "./api";

export type Reponse = Record<string, unknown>;

async function poster(recuperer: Recuperer, chemin: string, corps: unknown): Promise<Reponse> {
  const reponse = await recuperer(chemin, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(corps),
  });
  return (await reponse.json().catch(() => ({}))) as Reponse;
}

const recupererPage: Recuperer = (...a) => globalThis.fetch(...a);

export function rejoindreParCode(code: string, libelle: string, recuperer = recupererPage): Promise<Reponse> {
  return poster(recuperer, "/api/wifi/rejoindre", { code: code.trim(), device_label: libelle });
}

export async function lireSelCompte(identifiant: string, recuperer = recupererPage): Promise<Reponse> {
  const cle = encodeURIComponent(identifiant.trim().toLowerCase());
  const reponse = await recuperer(`/api/wifi/salt?identifiant=${cle}`, { cache: "no-store" });
  return (await reponse.json().catch(() => ({}))) as Reponse;
}

export interface SaisieConnexion {
  identifiant: string;
  pin: string;
  motDePasse: string;
  aMotDePasse: boolean;
  selHex: string;
  codeInvite: string;
  /** First access: the replacements, "" otherwise. */
  nouveauPin: string;
  nouveauMotDePasse: string;
  libelle: string;
}

export async function connecterCollaborateur(
  s: SaisieConnexion,
  recuperer = recupererPage,
  deriver = deriverSecretHex,
): Promise<Reponse> {
  const pin_hash_hex = await deriver(s.pin, s.selHex);
  const mot_de_passe_hash_hex = s.aMotDePasse ? await deriver(s.motDePasse, s.selHex) : "";
  let nouveau_sel_hex = "";
  let nouveau_pin_hash_hex = "";
  let nouveau_mdp_hash_hex = "";
  if (/^\d{6}$/.test(s.nouveauPin)) {
    nouveau_sel_hex = genererSelHex();
    nouveau_pin_hash_hex = await deriver(s.nouveauPin, nouveau_sel_hex);
    if (s.nouveauMotDePasse.length >= 6) nouveau_mdp_hash_hex = await deriver(s.nouveauMotDePasse, nouveau_sel_hex);
  }
  return poster(recuperer, "/api/wifi/login", {
    identifiant: s.identifiant.trim().toLowerCase(),
    pin_hash_hex,
    mot_de_passe_hash_hex,
    code_invite: s.codeInvite,
    nouveau_sel_hex,
    nouveau_pin_hash_hex,
    nouveau_mdp_hash_hex,
    device_label: s.libelle,
  });
}
