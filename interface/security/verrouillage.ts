/** Lock reasons shown on the lock screen, by cause. */
export const RAISONS_VERROUILLAGE = {
  demarrage: "Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.",
  manuel: "Session verrouillée manuellement.",
  inactivite: "Verrouillage automatique après 15 minutes d'inactivité.",
  arrierePlan: "Verrouillage automatique après 15 minutes en arrière-plan.",
} as const;

/** Subtitle of the lock screen when no reason was given. */
export const RAISON_PAR_DEFAUT = "Session verrouillée — Déverrouillage local par PIN";
