import type { RefObject } from "preact";
import { useEffect, useRef } from "preact/hooks";

/**
 * A disclosure folded by one of its own actions takes the focused button away with it:
 * focus, fallen to the page, goes back to the disclosure's toggle. Only on folding, never
 * when the disclosure first shows closed.
 */
export function useFocusRepli(ouvert: boolean, bascule: RefObject<HTMLElement | null>): void {
  const avant = useRef(ouvert);
  useEffect(() => {
    const replie = avant.current && !ouvert;
    avant.current = ouvert;
    if (!replie) return;
    const actif = document.activeElement;
    if (!actif || actif === document.body) bascule.current?.focus();
  }, [ouvert]);
}
