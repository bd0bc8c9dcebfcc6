import type { DescriptionDocument } from "../description";
import { SUR, numeroPage } from "../formatPage";
import { FeuilleA4 } from "./FeuilleA4";
import { pageApercu } from "./pagination";
import type { HauteurContenu } from "./useHauteurContenu";
import type { Pages } from "./usePages";
import type { Zoom } from "./useZoom";
import { tailleCadre, type Dimensions } from "./zoom";

/** The stage: the shown page, native image or drawn sheet, scaled in a frame of its zoomed size. */
export function Scene(p: {
  description: DescriptionDocument;
  feuille: Dimensions;
  /** The native page image shown instead of the drawn sheet. */
  srcNatif: string | undefined;
  contenu: HauteurContenu;
  pages: Pages;
  zoom: Zoom;
}) {
  const { index, total } = p.pages;
  const cadre = tailleCadre(p.feuille.largeur, p.contenu.hauteur, p.zoom.valeur);
  const src = p.srcNatif;
  return (
    <div ref={p.zoom.refScene} class="zivaro-apercu-scene" data-testid="doc-scene">
      <div
        ref={p.pages.refDefilement}
        class="zivaro-apercu-defilement"
        tabIndex={0}
        role="region"
        aria-label={numeroPage(index + 1, total, SUR)}
      >
        <div
          class="zivaro-apercu-cadre"
          style={{ width: `${cadre.largeur}px`, height: `${cadre.hauteur}px` }}
          data-testid="doc-cadre"
        >
          <div class="zivaro-apercu-echelle" style={{ transform: `scale(${p.zoom.valeur})` }}>
            {src ? (
              <img
                class="zivaro-apercu-page-native"
                src={src}
                width={p.feuille.largeur}
                alt={`Page ${index + 1} du PDF`}
                data-testid="apercu-page-native"
                onLoad={(e) => {
                  const img = e.currentTarget;
                  p.contenu.imageChargee({ largeur: img.naturalWidth, hauteur: img.naturalHeight });
                }}
              />
            ) : (
              <FeuilleA4
                description={p.description}
                page={pageApercu(p.description, index)}
                refFeuille={p.contenu.refFeuille}
              />
            )}
          </div>
        </div>
      </div>
    </div>
  );
}
