/** Which page of the document is shown, and the focus of the previous and next buttons as it changes. */
import type { RefObject } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";
import { useEtatDe } from "./useEtatDe";

export interface Pages {
  /** From 0, always within the document. */
  index: number;
  total: number;
  aller: (cible: number) => void;
  refPrecedent: RefObject<HTMLButtonElement | null>;
  refSuivant: RefObject<HTMLButtonElement | null>;
  /** On the scrolled box: a new page, or a new sheet, is shown from its top. */
  refDefilement: RefObject<HTMLDivElement | null>;
}

/** Each document (`cleDocument`) opens on its first page. */
export function usePages(cleDocument: string, total: number): Pages {
  const [indexDemande, setIndex] = useEtatDe(cleDocument, 0);
  const index = Math.min(indexDemande, total - 1);
  const refPrecedent = useRef<HTMLButtonElement>(null);
  const refSuivant = useRef<HTMLButtonElement>(null);
  const refDefilement = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    refDefilement.current?.scrollTo?.({ top: 0, left: 0 });
  }, [index, cleDocument]);

  // A button that becomes disabled under the finger or the keyboard would drop focus out of
  // the dialog: focus goes to the other one once the new page is shown and it is enabled.
  const focusApres = useRef<HTMLButtonElement | null>(null);
  useLayoutEffect(() => {
    const bouton = focusApres.current;
    if (bouton && !bouton.disabled && document.activeElement !== bouton) bouton.focus();
    focusApres.current = null;
  });

  const aller = (cible: number) => {
    const n = Math.min(total - 1, Math.max(0, cible));
    setIndex(n);
    focusApres.current = n === 0 ? refSuivant.current : n === total - 1 ? refPrecedent.current : null;
  };

  return { index, total, aller, refPrecedent, refSuivant, refDefilement };
}
