/** The invitation message sent over WhatsApp; asterisks are WhatsApp's bold markers. */
import type { Invitation } from "./invitation";

/** Hours and minutes in local time, two digits each (14:05). */
export function heureLocale(iso: string): string {
  const date = new Date(iso);
  const deux = (n: number) => String(n).padStart(2, "0");
  return deux(date.getHours()) + ":" + deux(date.getMinutes());
}

export function messageInvitation(
  nomApplication: string,
  invitation: Invitation,
  nomWifi: string,
  expediteur: string,
): string {
  return [
    "*ZIVARO | Invitation à rejoindre l'équipe*",
    "",
    "Bonjour *" + invitation.nom_complet + "*,",
    "",
    "Votre accès collaborateur à *" + nomApplication + "* est prêt.",
    "",
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    "Connectez votre appareil à " +
      (nomWifi.trim() || "le réseau Wi-Fi de l'équipe") +
      ". L'appareil maître doit être allumé et le partage local actif.",
    "",
    "*2. Ouvrez votre invitation*",
    invitation.lien_local,
    "Code d'invitation : *" + invitation.code + "*",
    "Valable jusqu'à *" + heureLocale(invitation.expire_le) + "*, soit 15 minutes après sa génération.",
    "",
    "*3. Connectez-vous à votre compte*",
    "Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *" +
      invitation.identifiant +
      "*, le mot de passe et le PIN à six chiffres provisoires que vous a remis le propriétaire : vous les remplacerez aussitôt par les vôtres.",
    "",
    "Si votre invitation a expiré, demandez-en une nouvelle à " + expediteur + ".",
  ].join("\n");
}
