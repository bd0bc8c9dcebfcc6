import type { RefObject } from "preact";
import { useEffect, useRef } from "preact/hooks";
import { focaliserTitre } from "./focus";

const FOCALISABLES =
  'button:not([disabled]), [href], input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/**
 * Focus for a modal layer: moves into it on opening (to the element `initial` selects,
 * else the first focusable one) and back on closing, to `retour` when given (a layer
 * opened after a system file chooser cannot rely on where focus was), else to where it
 * was, or to the screen's heading when that is gone; Tab stays inside;
 * Escape asks to close (onFermer) when the layer allows it. Returns the key handler to
 * put on the layer.
 */
export function usePiegeFocus(
  boite: RefObject<HTMLElement | null>,
  onFermer?: () => void,
  initial?: string,
  retour?: RefObject<HTMLElement | null>,
): (e: KeyboardEvent) => void {
  const fermer = useRef(onFermer);
  fermer.current = onFermer;

  useEffect(() => {
    const precedent = document.activeElement as HTMLElement | null;
    const premier =
      (initial ? boite.current?.querySelector<HTMLElement>(initial) : null) ??
      boite.current?.querySelector<HTMLElement>(FOCALISABLES);
    (premier ?? boite.current)?.focus();
    return () => {
      const cible = retour?.current ?? precedent;
      if (cible && cible !== document.body && document.contains(cible)) cible.focus();
      // Its opener gone (a reminder that disappeared with the last conflict): the screen's heading.
      else focaliserTitre(document.querySelector("main"));
    };
  }, []);

  return (e: KeyboardEvent) => {
    if (e.key === "Escape" && fermer.current) {
      e.stopPropagation();
      fermer.current();
      return;
    }
    if (e.key !== "Tab" || !boite.current) return;
    const elements = [...boite.current.querySelectorAll<HTMLElement>(FOCALISABLES)];
    if (elements.length === 0) return;
    const premier = elements[0]!;
    const dernier = elements[elements.length - 1]!;
    if (e.shiftKey && document.activeElement === premier) {
      e.preventDefault();
      dernier.focus();
    } else if (!e.shiftKey && document.activeElement === dernier) {
      e.preventDefault();
      premier.focus();
    }
  };
}
