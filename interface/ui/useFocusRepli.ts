import type { RefObject } from "preact";
import { useEffect } from "preact/hooks";

/**
 * A disclosure folded by one of its own actions takes the focused button away with it:
 * focus, fallen to the page, goes back to the disclosure's toggle.
 */
export function useFocusRepli(ouvert: boolean, bascule: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    if (ouvert) return;
    const actif = document.activeElement;
    if (!actif || actif === document.body) bascule.current?.focus();
  }, [ouvert]);
}
