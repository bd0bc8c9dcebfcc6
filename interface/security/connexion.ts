/** PIN sign-in on the principal, and the start-up decision. */
import { cleIdentifiant, trouverCompte, type Compte } from "./compte";
import { deriverSecretHex } from "./derivation";
import { ecrireEchecsPin, lireEchecsPin, oublierEchecsPin } from "./echecsPinStockes";
import { estPinValide } from "./pin";
import { ecrireSession } from "./session";
import { apresEchec, examinerTentative, messageAttente, messagePinIncorrect } from "./tentativesPin";
import { RAISONS_VERROUILLAGE } from "./verrouillage";

/** A refusal says whether the PIN input must be emptied (a wrong PIN only). */
export type ResultatConnexion = { ok: true; compte: Compte } | { ok: false; message: string; viderPin: boolean };

function refus(message: string, viderPin = false): ResultatConnexion {
  return { ok: false, message, viderPin };
}

/**
 * Checks in a fixed order; the first failure answers. An account waiting after too many
 * wrong PINs is refused before the derivation runs, its right PIN included. On success,
 * clears the account's wrong PINs and sets the session marker. `maintenant`: the wall clock.
 */
export async function connecterParPin(
  identifiant: string,
  pin: string,
  comptes: readonly Compte[],
  maintenant: () => number = Date.now,
): Promise<ResultatConnexion> {
  if (cleIdentifiant(identifiant) === "") return refus("Sélectionnez ou saisissez votre identifiant.");
  if (!estPinValide(pin)) return refus("Saisissez votre code PIN personnel à 6 chiffres.");
  const compte = trouverCompte(comptes, identifiant);
  if (!compte) return refus("Identifiant introuvable sur cet appareil.");
  if (compte.actif !== true) return refus("Ce compte a été révoqué par le Propriétaire.");
  const tentative = examinerTentative(lireEchecsPin(compte.id), maintenant());
  if (tentative.attenteMs > 0) {
    ecrireEchecsPin(compte.id, tentative.echecs);
    return refus(messageAttente(tentative.attenteMs));
  }
  let empreinte: string;
  try {
    empreinte = await deriverSecretHex(pin, compte.sel_hex);
  } catch {
    // A damaged salt cannot match any PIN.
    empreinte = "";
  }
  if (empreinte === "" || empreinte !== compte.pin_hash_hex) {
    // Read again: another window may have counted a failure during the derivation.
    const echecs = apresEchec(lireEchecsPin(compte.id), maintenant());
    ecrireEchecsPin(compte.id, echecs);
    return refus(messagePinIncorrect(echecs), true);
  }
  oublierEchecsPin(compte.id);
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
