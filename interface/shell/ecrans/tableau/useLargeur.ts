/** The drawn width of an element, followed as it resizes: the chart is laid out in real pixels so its text keeps its size. */
import { useLayoutEffect, useRef, useState } from "preact/hooks";

export function useLargeur<T extends Element>(initiale: number) {
  const ref = useRef<T>(null);
  const [largeur, setLargeur] = useState(initiale);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;
    const mesurer = () => {
      const l = Math.round(element.getBoundingClientRect().width);
      if (l > 0) setLargeur(l);
    };
    mesurer();
    const observateur = typeof ResizeObserver === "function" ? new ResizeObserver(mesurer) : null;
    observateur?.observe(element);
    return () => observateur?.disconnect();
  }, []);
  return { ref, largeur };
}
