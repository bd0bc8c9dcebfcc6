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

/**
 * Keeps `zivaro-kb-open` on the root while an on-screen keyboard is likely open. Focus
 * moved by a tap or a click is judged once that gesture's click has been aimed: the
 * bottom bar coming back or going never moves what the finger is on, and leaving a field
 * for another one never shows it in between. Ordered by events, never by a delay.
 */
export function useClavierEcran(): void {
  useEffect(() => {
    const racine = document.documentElement;
    // A pointer went down and its click has not come yet; a field left meanwhile waits for it.
    let geste = false;
    let enAttente = false;
    const evaluer = () => {
      enAttente = false;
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
    const juger = () => {
      if (geste) enAttente = true;
      else evaluer();
    };
    const aSortie = (e: FocusEvent) => {
      // Focus moving to another element: its focusin follows in the same turn and judges.
      if (!e.relatedTarget) juger();
    };
    const debutGeste = () => {
      geste = true;
    };
    // Listened to in the capture phase on the window: the click's target is already hit-tested.
    const finGeste = () => {
      geste = false;
      if (enAttente) evaluer();
    };
    const FINS_GESTE = ["click", "pointercancel", "contextmenu", "dragstart", "keydown"] as const;
    document.addEventListener("focusin", juger);
    document.addEventListener("focusout", aSortie);
    window.addEventListener("pointerdown", debutGeste, true);
    for (const type of FINS_GESTE) window.addEventListener(type, finGeste, true);
    window.addEventListener("resize", evaluer);
    window.visualViewport?.addEventListener("resize", evaluer);
    evaluer();
    return () => {
      document.removeEventListener("focusin", juger);
      document.removeEventListener("focusout", aSortie);
      window.removeEventListener("pointerdown", debutGeste, true);
      for (const type of FINS_GESTE) window.removeEventListener(type, finGeste, true);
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
