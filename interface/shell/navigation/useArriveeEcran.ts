/** Each arrival on a screen starts at the top of the page with the focus on its heading. */
import { useEffect, useRef } from "preact/hooks";
import { focaliserTitre } from "../../ui/focus";

const TITRE_ECRAN = ".zivaro-ecran h1, .zivaro-ecran h2";

/** Answers the ref of the main region, whose heading takes the focus. */
export function useArriveeEcran(arrivees: number) {
  const principal = useRef<HTMLElement>(null);
  useEffect(() => {
    window.scrollTo?.(0, 0);
    const racine = principal.current;
    focaliserTitre(racine);
    if (!racine || racine.querySelector(TITRE_ECRAN)) return;
    // A screen whose code is still loading: its heading takes the focus when it comes,
    // unless the person has moved the focus meanwhile.
    const focusArrivee = document.activeElement;
    const observateur = new MutationObserver(() => {
      if (!racine.querySelector(TITRE_ECRAN)) return;
      observateur.disconnect();
      if (document.activeElement === focusArrivee || document.activeElement === document.body) focaliserTitre(racine);
    });
    observateur.observe(racine, { childList: true, subtree: true });
    return () => observateur.disconnect();
  }, [arrivees]);
  return principal;
}
