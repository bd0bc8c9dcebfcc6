// The join and sign-in screen's checks, in the order the person meets them.

const SIX_CHIFFRES = /^\d{6}$/;

/** Digits only, at most six: what the code and PIN fields keep of what is typed. */
export function chiffres(valeur: string): string {
  return valeur.replace(/\D/g, "").slice(0, 6);
}

export function erreurCode(code: string): string | null {
  return SIX_CHIFFRES.test(code.trim())
    ? null
    : "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.";
}

/** Checked before the salt is asked for. */
export function erreurIdentite(identifiant: string, pin: string): string | null {
  if (identifiant.trim().toLowerCase() === "") return "Saisissez votre identifiant collaborateur.";
  if (!SIX_CHIFFRES.test(pin)) return "Saisissez votre code PIN à 6 chiffres.";
  return null;
}

export interface SaisieAcces {
  aMotDePasse: boolean;
  premierAcces: boolean;
  motDePasse: string;
  pin: string;
  nouveauMotDePasse: string;
  confirmationMotDePasse: string;
  nouveauPin: string;
  confirmationPin: string;
}

export const MESSAGE_PREMIER_ACCES_DETECTE =
  "Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.";

/** Checked once the account is known. */
export function erreurAcces(s: SaisieAcces): string | null {
  if (s.aMotDePasse && s.motDePasse === "") return "Saisissez votre mot de passe.";
  if (!s.premierAcces) return null;
  if (s.nouveauMotDePasse.length < 6)
    return "Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.";
  if (s.confirmationMotDePasse !== s.nouveauMotDePasse)
    return "La confirmation du nouveau mot de passe ne correspond pas.";
  if (s.aMotDePasse && s.nouveauMotDePasse === s.motDePasse)
    return "Choisissez un mot de passe différent du mot de passe initial.";
  if (!SIX_CHIFFRES.test(s.nouveauPin)) return "Votre nouveau PIN personnel doit comporter exactement 6 chiffres.";
  if (s.confirmationPin !== s.nouveauPin) return "La confirmation du nouveau PIN ne correspond pas.";
  if (s.nouveauPin === s.pin) return "Choisissez un PIN personnel différent du PIN initial.";
  return null;
}

export function messageInvitationValidee(nom: string, premierAcces: boolean): string {
  return premierAcces
    ? `Invitation validée pour ${nom}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
    : `Invitation validée pour ${nom}. Saisissez vos identifiants.`;
}
