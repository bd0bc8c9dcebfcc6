import type { RefObject } from "preact";
import { useEffect, useRef } from "preact/hooks";

/**
 * Escape closes from wherever focus fell (a click on the page's background, say); inside the
 * dialog its own key handler already does.
 */
export function useEchapPartout(boite: RefObject<HTMLElement | null>, fermer: () => void): void {
  const actuel = useRef(fermer);
  actuel.current = fermer;
  useEffect(() => {
    const surTouche = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented) return;
      if (boite.current && e.target instanceof Node && boite.current.contains(e.target)) return;
      actuel.current();
    };
    document.addEventListener("keydown", surTouche);
    return () => document.removeEventListener("keydown", surTouche);
  }, []);
}
