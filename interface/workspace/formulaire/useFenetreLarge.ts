import { useEffect, useState } from "preact/hooks";

const REQUETE_LARGE = "(min-width: 768px)";

/** Whether the window is wide enough for the form's rows; follows resizing. */
export function useFenetreLarge(): boolean {
  const [large, setLarge] = useState(() => globalThis.matchMedia?.(REQUETE_LARGE).matches ?? true);
  useEffect(() => {
    const requete = globalThis.matchMedia?.(REQUETE_LARGE);
    if (!requete) return;
    const suivre = () => setLarge(requete.matches);
    requete.addEventListener("change", suivre);
    return () => requete.removeEventListener("change", suivre);
  }, []);
  return large;
}
