import { useEffect, useRef } from "preact/hooks";

/**
 * An error message that the user must see: when it appears or changes, it is scrolled
 * to the middle of the window (clear of sticky bars) and takes the focus, so that a
 * press whose refusal is drawn far above or below the button does not seem to do nothing.
 */
export function useErreurVisible<T extends HTMLElement>(erreur: string | null | undefined) {
  const ref = useRef<T>(null);
  useEffect(() => {
    const element = ref.current;
    if (!erreur || !element) return;
    if (!element.hasAttribute("tabindex")) element.tabIndex = -1;
    element.scrollIntoView({ block: "center" });
    element.focus({ preventScroll: true });
  }, [erreur]);
  return ref;
}
