/**
 * The platform's own rendering of the real PDF (Android), remade for every new description.
 * Any failure is silent: the drawn sheet is already on screen and stays.
 */
import type { RefObject } from "preact";
import { useEffect, useRef } from "preact/hooks";
import { rendPagesPdf, rendrePagesPdf } from "../../hote";
import type { Orientation } from "../description";
import { useEtatDe } from "./useEtatDe";

/** The platform draws pages no wider than this; wider would only cost memory. */
const LARGEUR_RENDU: Readonly<Record<Orientation, number>> = { portrait: 1200, landscape: 1400 };
export const MESSAGE_RENDU = "Rendu interne du PDF officiel en cours…";

/** A PDF with the description it was made from. */
export interface PdfFait {
  cle: string;
  base64: string;
}

export interface RenduNatif {
  /** This description's page images, or null while it is drawn. */
  pages: string[] | null;
  enCours: boolean;
  /** The last PDF made: sharing the same description takes it rather than making it again. */
  pdfFait: RefObject<PdfFait | null>;
}

/** `cle` names the description; `genererPdf` makes its PDF as base64. */
export function useRenduNatif(
  cle: string,
  orientation: Orientation,
  genererPdf: (() => Promise<string>) | undefined,
): RenduNatif {
  const [rendu, setRendu] = useEtatDe<{ fini: boolean; pages: string[] | null }>(cle, { fini: false, pages: null });
  const pdfFait = useRef<PdfFait | null>(null);
  const generer = useRef(genererPdf);
  generer.current = genererPdf;

  useEffect(() => {
    const fabriquer = generer.current;
    if (!fabriquer || !rendPagesPdf()) return;
    let actuel = true;
    void (async () => {
      let pages: string[] | null = null;
      try {
        const base64 = await fabriquer();
        if (!actuel) return;
        pdfFait.current = { cle, base64 };
        pages = await rendrePagesPdf(base64, LARGEUR_RENDU[orientation]);
      } catch {
        // Silent on purpose, as above.
      } finally {
        if (actuel) setRendu({ fini: true, pages });
      }
    })();
    return () => {
      actuel = false;
    };
  }, [cle]);

  return { pages: rendu.pages, enCours: !rendu.fini && genererPdf !== undefined && rendPagesPdf(), pdfFait };
}
