/** The display rules wired to the window: layout classes on the root, theme and form display per account. */
import { useCallback, useEffect, useState } from "preact/hooks";
import { appliquerAffichageFormulaire, lireAffichageFormulaire } from "./affichageFormulaire";
import { clavierOuvert, estDispositionTelephone } from "./disposition";
import { appliquerTheme, lireTheme, themeOppose, type Theme } from "./theme";

const CLASSE_TELEPHONE = "zivaro-apk-phone";
const CLASSE_CLAVIER = "zivaro-kb-open";

export function mesurerTelephone(): boolean {
  return estDispositionTelephone({
    largeur: window.innerWidth || undefined,
    hauteur: window.innerHeight || undefined,
    pointeurGrossier: window.matchMedia?.("(pointer: coarse)").matches ?? false,
  });
}

/**
 * The phone-layout flag, kept on the root as a class. `relire` lists what makes the
 * shell check again (account, screen…) besides resizes and rotations.
 */
export function useDispositionTelephone(relire: readonly unknown[]): boolean {
  const [telephone, setTelephone] = useState(mesurerTelephone);
  useEffect(() => {
    const verifier = () => {
      const t = mesurerTelephone();
      document.documentElement.classList.toggle(CLASSE_TELEPHONE, t);
      setTelephone(t);
    };
    const image = requestAnimationFrame(verifier);
    window.addEventListener("resize", verifier);
    window.addEventListener("orientationchange", verifier);
    return () => {
      cancelAnimationFrame(image);
      window.removeEventListener("resize", verifier);
      window.removeEventListener("orientationchange", verifier);
    };
  }, relire);
  useEffect(() => () => document.documentElement.classList.remove(CLASSE_TELEPHONE), []);
  return telephone;
}

/** Keeps `zivaro-kb-open` on the root while an on-screen keyboard is likely open. */
export function useClavierEcran(): void {
  useEffect(() => {
    const racine = document.documentElement;
    let attente: ReturnType<typeof setTimeout> | undefined;
    const evaluer = () => {
      const actif = document.activeElement as HTMLInputElement | null;
      const focalise = actif && actif !== document.body ? { balise: actif.tagName, type: actif.type } : null;
      racine.classList.toggle(
        CLASSE_CLAVIER,
        clavierOuvert({
          largeurFenetre: window.innerWidth,
          hauteurFenetre: window.innerHeight,
          hauteurVisible: window.visualViewport?.height,
          focalise,
        }),
      );
    };
    // Focus may move straight to another field: wait before deciding the keyboard closed.
    const apresSortie = () => {
      clearTimeout(attente);
      attente = setTimeout(evaluer, 40);
    };
    const aEntree = () => {
      clearTimeout(attente);
      evaluer();
    };
    document.addEventListener("focusin", aEntree);
    document.addEventListener("focusout", apresSortie);
    window.addEventListener("resize", evaluer);
    window.visualViewport?.addEventListener("resize", evaluer);
    evaluer();
    return () => {
      clearTimeout(attente);
      document.removeEventListener("focusin", aEntree);
      document.removeEventListener("focusout", apresSortie);
      window.removeEventListener("resize", evaluer);
      window.visualViewport?.removeEventListener("resize", evaluer);
      racine.classList.remove(CLASSE_CLAVIER);
    };
  }, []);
}

/** The account's theme, applied when the account changes; the toggle applies and stores at once. */
export function useTheme(compteId: string | null): [Theme, () => void] {
  const [theme, setTheme] = useState<Theme>(() => lireTheme(compteId));
  useEffect(() => {
    const lu = lireTheme(compteId);
    appliquerTheme(lu, compteId);
    setTheme(lu);
  }, [compteId]);
  const basculer = useCallback(() => {
    const suivant = themeOppose(theme);
    appliquerTheme(suivant, compteId);
    setTheme(suivant);
  }, [theme, compteId]);
  return [theme, basculer];
}

/** Reads and applies the form display again whenever the account or the layout changes. */
export function useAffichageFormulaire(compteId: string | null, telephone: boolean): void {
  useEffect(() => {
    appliquerAffichageFormulaire(lireAffichageFormulaire(compteId, telephone), compteId, telephone);
  }, [compteId, telephone]);
}

/** Before the start sequence: the device's last theme and form display, without an account. */
export function appliquerAffichageInitial(): void {
  appliquerTheme(lireTheme(null), null);
  const telephone = mesurerTelephone();
  appliquerAffichageFormulaire(lireAffichageFormulaire(null, telephone), null, telephone);
}
