/** Replacing a forgotten PIN: the owner's by the recovery key, a collaborator's by the owner. */
import { ajouterJournalDans } from "../../core/journal";
import { dansTransaction } from "../../core/stockage";
import { lireComptes, trouverCompte, type Compte } from "../compte";
import { deriverSecretHex } from "../derivation";
import { oublierEchecsPin } from "../echecsPinStockes";
import { estPinValide } from "../pin";
import { ecrireSession } from "../session";
import { normaliserCleSecours, verificateurCleSecours } from "./cleSecours";

export const MESSAGES_SECOURS = {
  collaborateur:
    "Seul le Propriétaire a une clé de secours : demandez-lui de réinitialiser votre PIN depuis l'écran Équipe.",
  sansCle: "Aucune clé de secours n'est enregistrée pour ce compte.",
  cleMalFormee: "Saisissez la clé de secours remise à l'initialisation (20 caractères, par exemple ABCD-EFGH-…).",
  cleIncorrecte: "Clé de secours incorrecte.",
  pin: "Le nouveau code PIN doit comporter exactement 6 chiffres.",
  confirmation: "Les deux codes PIN ne correspondent pas.",
  introuvable: "Identifiant introuvable sur cet appareil.",
} as const;

/** The refusal of a new PIN and its confirmation, or null. */
export function verifierNouveauPin(pin: string, confirmation: string): string | null {
  if (!estPinValide(pin)) return MESSAGES_SECOURS.pin;
  if (pin !== confirmation) return MESSAGES_SECOURS.confirmation;
  return null;
}

export type ResultatSecours = { ok: true; compte: Compte } | { ok: false; message: string; champ: "cle" | "pin" };

/**
 * The owner's PIN replaced after the recovery key is checked against its verifier; the
 * account is read again inside the write's transaction so a stale list cannot undo another
 * change. Clears the wrong-PIN count, journals the reset and signs the owner in.
 */
export async function reinitialiserPinParCle(
  identifiant: string,
  cle: string,
  pin: string,
  confirmation: string,
  comptes: readonly Compte[],
): Promise<ResultatSecours> {
  const compte = trouverCompte(comptes, identifiant);
  if (!compte) return { ok: false, message: MESSAGES_SECOURS.introuvable, champ: "cle" };
  if (compte.role !== "proprietaire") return { ok: false, message: MESSAGES_SECOURS.collaborateur, champ: "cle" };
  if (!compte.cle_secours_hash_hex) return { ok: false, message: MESSAGES_SECOURS.sansCle, champ: "cle" };
  if (normaliserCleSecours(cle) === null) return { ok: false, message: MESSAGES_SECOURS.cleMalFormee, champ: "cle" };
  const refusPin = verifierNouveauPin(pin, confirmation);
  if (refusPin) return { ok: false, message: refusPin, champ: "pin" };
  if ((await verificateurCleSecours(cle, compte.sel_hex)) !== compte.cle_secours_hash_hex) {
    return { ok: false, message: MESSAGES_SECOURS.cleIncorrecte, champ: "cle" };
  }
  const empreinte = await deriverSecretHex(pin, compte.sel_hex);
  const nouveau = await dansTransaction(["comptes", "journal"], async (tx) => {
    const stocke = (await tx.objectStore("comptes").get(compte.id)) as Compte | undefined;
    if (!stocke || stocke.sel_hex !== compte.sel_hex) throw new Error(MESSAGES_SECOURS.introuvable);
    const maj = { ...stocke, pin_hash_hex: empreinte };
    await tx.objectStore("comptes").put(maj);
    await ajouterJournalDans(tx, stocke.identifiant, "REINITIALISATION_PIN", stocke.identifiant, "cle_de_secours");
    return maj;
  });
  oublierEchecsPin(nouveau.id);
  ecrireSession(nouveau.id);
  return { ok: true, compte: nouveau };
}

/** Six random digits, every value equally likely. */
export function pinProvisoire(aleatoire: () => number = entierAleatoire): string {
  const limite = 4_294_000_000; // the largest multiple of 10^6 below 2^32
  let n = aleatoire();
  while (n >= limite) n = aleatoire();
  return String(n % 1_000_000).padStart(6, "0");
}

function entierAleatoire(): number {
  return crypto.getRandomValues(new Uint32Array(1))[0]!;
}

/**
 * A collaborator's PIN replaced by a provisional one that the owner hands over: the first
 * access comes back, so the collaborator chooses a personal PIN (and password) at the
 * next LAN sign-in. The owner's account is refused: its own key resets it.
 */
export async function reinitialiserPinCollaborateur(
  idCompte: string,
  auteur: string,
  pin: string = pinProvisoire(),
): Promise<{ compte: Compte; pin: string; message: string }> {
  const stocke = (await lireComptes()).find((c) => c.id === idCompte);
  if (!stocke) throw new Error("Ce compte n'existe plus sur cet appareil.");
  if (stocke.role === "proprietaire") throw new Error("Le PIN du Propriétaire se réinitialise avec sa clé de secours.");
  const empreinte = await deriverSecretHex(pin, stocke.sel_hex);
  const compte = await dansTransaction(["comptes", "journal"], async (tx) => {
    const actuel = (await tx.objectStore("comptes").get(idCompte)) as Compte | undefined;
    if (!actuel || actuel.sel_hex !== stocke.sel_hex) throw new Error("Ce compte a changé entre-temps : recommencez.");
    const maj: Compte = { ...actuel, pin_hash_hex: empreinte, premier_acces: true };
    await tx.objectStore("comptes").put(maj);
    await ajouterJournalDans(tx, auteur || "proprietaire", "REINITIALISATION_PIN", maj.identifiant, "pin_provisoire");
    return maj;
  });
  oublierEchecsPin(compte.id);
  return {
    compte,
    pin,
    message: `PIN provisoire de ${compte.identifiant} : ${pin}. Transmettez-le-lui : il choisira son PIN personnel à sa prochaine connexion.`,
  };
}
