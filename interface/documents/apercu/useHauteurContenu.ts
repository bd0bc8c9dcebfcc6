/** The height of what the stage shows, which the page fit needs: sheets can run longer than A4. */
import type { RefObject } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { useEtatDe } from "./useEtatDe";
import { hauteurDessinee, hauteurImage, type Dimensions } from "./zoom";

export interface HauteurContenu {
  hauteur: number;
  /** On the drawn sheet, measured after every render: long cells make it taller. */
  refFeuille: RefObject<HTMLElement | null>;
  /** A native page image reports its own size once loaded. */
  imageChargee: (taille: Dimensions) => void;
}

/** `srcNatif`: the shown native page image, if any; else the drawn sheet is shown. */
export function useHauteurContenu(feuille: Dimensions, srcNatif: string | undefined): HauteurContenu {
  const refFeuille = useRef<HTMLElement>(null);
  const [hauteurMesuree, setHauteurMesuree] = useState(0);
  const [image, setImage] = useEtatDe<Dimensions | null>(srcNatif ?? "", null);

  useLayoutEffect(() => {
    const element = refFeuille.current;
    if (!element) return;
    const hauteur = element.offsetHeight;
    if (hauteur !== hauteurMesuree) setHauteurMesuree(hauteur);
  });

  const hauteur = srcNatif
    ? image
      ? hauteurImage(feuille, image)
      : feuille.hauteur
    : hauteurDessinee(hauteurMesuree, feuille.hauteur);
  return { hauteur, refFeuille, imageChargee: setImage };
}
