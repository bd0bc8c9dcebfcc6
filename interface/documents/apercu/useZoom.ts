/** The stage and the zoom of the sheet on it: fitted to its width or to the whole page, or set by hand. */
import type { RefObject } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { useEtatDe } from "./useEtatDe";
import { ajustementRetenu, zoomAjuste, zoomPas, type Dimensions, type ModeZoom } from "./zoom";

interface EtatZoom {
  mode: ModeZoom;
  /** Null until the stage has been measured once. */
  valeur: number | null;
}

export interface Zoom {
  mode: ModeZoom;
  valeur: number;
  ajuster: (mode: Exclude<ModeZoom, "manuel">) => void;
  /** One step in or out; the zoom is then manual. */
  pas: (sens: 1 | -1) => void;
  /** On the stage: its size is followed through its own resizing and the window's. */
  refScene: RefObject<HTMLDivElement | null>;
}

function useTailleScene(scene: RefObject<HTMLElement | null>): Dimensions | null {
  const [taille, setTaille] = useState<Dimensions | null>(null);
  useLayoutEffect(() => {
    const element = scene.current;
    if (!element) return;
    const mesurer = () => {
      const { width, height } = element.getBoundingClientRect();
      setTaille((t) => (t && t.largeur === width && t.hauteur === height ? t : { largeur: width, hauteur: height }));
    };
    mesurer();
    const observateur = typeof ResizeObserver === "function" ? new ResizeObserver(mesurer) : null;
    observateur?.observe(element);
    window.addEventListener("resize", mesurer);
    return () => {
      observateur?.disconnect();
      window.removeEventListener("resize", mesurer);
    };
  }, []);
  return taille;
}

/** Each document (`cleDocument`) starts fitted to the width; a fitted zoom follows the stage. */
export function useZoom(cleDocument: string, largeurFeuille: number, hauteurContenu: number): Zoom {
  const refScene = useRef<HTMLDivElement>(null);
  const scene = useTailleScene(refScene);
  const [zoom, setZoom] = useEtatDe<EtatZoom>(cleDocument, { mode: "largeur", valeur: null });

  useLayoutEffect(() => {
    if (!scene || zoom.mode === "manuel") return;
    const calcule = zoomAjuste(zoom.mode, scene, largeurFeuille, hauteurContenu);
    if (zoom.valeur === null || ajustementRetenu(zoom.valeur, calcule)) setZoom({ mode: zoom.mode, valeur: calcule });
  }, [scene, zoom, largeurFeuille, hauteurContenu]);

  return {
    mode: zoom.mode,
    valeur: zoom.valeur ?? 1,
    ajuster: (mode) =>
      setZoom({ mode, valeur: scene ? zoomAjuste(mode, scene, largeurFeuille, hauteurContenu) : zoom.valeur }),
    pas: (sens) => setZoom({ mode: "manuel", valeur: zoomPas(zoom.valeur ?? 1, sens) }),
    refScene,
  };
}
