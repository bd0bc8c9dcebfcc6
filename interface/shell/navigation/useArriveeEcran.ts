/** Each arrival on a screen starts at the top of the page with the focus on its heading. */
import { useEffect, useRef } from "preact/hooks";
import { focaliserTitre } from "../../ui/focus";

/** Answers the ref of the main region, whose heading takes the focus. */
export function useArriveeEcran(arrivees: number) {
  const principal = useRef<HTMLElement>(null);
  useEffect(() => {
    window.scrollTo?.(0, 0);
    focaliserTitre(principal.current);
  }, [arrivees]);
  return principal;
}
