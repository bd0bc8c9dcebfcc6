/** Colour theme: per account, with the device's last choice as the fallback. */
import { ecrireGlobalEtCompte, lire, magasinParDefaut } from "./preferences";

export type Theme = "clair" | "sombre";

const CLE_THEME = "zivaro-theme";

export function lireTheme(compteId: string | null, magasin = magasinParDefaut()): Theme {
  const duCompte = compteId ? lire(magasin, `${CLE_THEME}-${compteId}`) : null;
  if (duCompte === "sombre" || duCompte === "clair") return duCompte;
  return lire(magasin, CLE_THEME) === "sombre" ? "sombre" : "clair";
}

export function appliquerTheme(
  theme: Theme,
  compteId: string | null,
  magasin = magasinParDefaut(),
  racine: HTMLElement = document.documentElement,
): void {
  racine.setAttribute("data-theme", theme);
  ecrireGlobalEtCompte(magasin, CLE_THEME, compteId, theme);
}

export function themeOppose(theme: Theme): Theme {
  return theme === "clair" ? "sombre" : "clair";
}
