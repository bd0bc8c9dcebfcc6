/** PIN sign-in on the principal, and the start-up decision. */
import { cleIdentifiant, trouverCompte, type Compte } from "./compte";
import { deriverSecretHex } from "./derivation";
import { estPinValide } from "./pin";
import { ecrireSession } from "./session";
import { RAISONS_VERROUILLAGE } from "./verrouillage";

/** A refusal says whether the PIN input must be emptied (a wrong PIN only). */
export type ResultatConnexion = { ok: true; compte: Compte } | { ok: false; message: string; viderPin: boolean };

function refus(message: string, viderPin = false): ResultatConnexion {
  return { ok: false, message, viderPin };
}

/** Checks in a fixed order; the first failure answers. On success, sets the session marker. */
export async function connecterParPin(
  identifiant: string,
  pin: string,
  comptes: readonly Compte[],
): Promise<ResultatConnexion> {
  if (cleIdentifiant(identifiant) === "") return refus("Sélectionnez ou saisissez votre identifiant.");
  if (!estPinValide(pin)) return refus("Saisissez votre code PIN personnel à 6 chiffres.");
  const compte = trouverCompte(comptes, identifiant);
  if (!compte) return refus("Identifiant introuvable sur cet appareil.");
  if (compte.actif !== true) return refus("Ce compte a été révoqué par le Propriétaire.");
  let empreinte: string;
  try {
    empreinte = await deriverSecretHex(pin, compte.sel_hex);
  } catch {
    // A damaged salt cannot match any PIN.
    empreinte = "";
  }
  if (empreinte === "" || empreinte !== compte.pin_hash_hex)
    return refus("Code PIN incorrect. Veuillez réessayer.", true);
  ecrireSession(compte.id);
  return { ok: true, compte };
}

export type DecisionDemarrage =
  | { face: "installation" }
  | { face: "deverrouille"; compte: Compte }
  | { face: "verrouille"; compte: Compte; raison: string };

/** What the principal shows at start, from the accounts in key order and the session marker. */
export function deciderDemarrage(comptes: readonly Compte[], marqueurSession: string | null): DecisionDemarrage {
  const premier = comptes[0];
  if (!premier) return { face: "installation" };
  const signe = marqueurSession === null ? undefined : comptes.find((c) => c.id === marqueurSession);
  if (signe && signe.actif === true) return { face: "deverrouille", compte: signe };
  return { face: "verrouille", compte: premier, raison: RAISONS_VERROUILLAGE.demarrage };
}
