/** PIN entry rules shared by the set-up and lock screens. */
export const LONGUEUR_PIN = 6;

/** Keeps the digits only, and the first six of them. */
export function filtrerPin(saisie: string): string {
  return saisie.replace(/\D/g, "").slice(0, LONGUEUR_PIN);
}

export function estPinValide(pin: string): boolean {
  return /^\d{6}$/.test(pin);
}

/** The lock screen's line under the PIN dots. */
export function statutPin(longueur: number, verification: boolean): string {
  if (verification) return "Vérification sécurisée…";
  if (longueur === 0) return "Saisissez vos 6 chiffres";
  if (longueur < LONGUEUR_PIN) return longueur + " / 6 chiffres saisis";
  return "PIN complet — prêt à déverrouiller";
}
