// What the sharing card says.
export const MESSAGE_SANS_HOTE =
  "Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.";
export const MESSAGE_ARRET = "Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.";

export function messageDemarrage(urlBase: string): string {
  return `Partage Wi-Fi local actif sur ${urlBase}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`;
}

export function messageEchecBascule(erreur: string): string {
  return `Impossible de basculer le serveur Wi-Fi local : ${erreur}`;
}

export function messageAppareilRevoque(libelle: string): string {
  return `Appareil « ${libelle} » déconnecté et révoqué immédiatement.`;
}
