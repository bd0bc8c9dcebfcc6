import type { Zoom } from "./useZoom";
import { texteZoom } from "./zoom";

/** Zoom out, the percentage, zoom in, the two fits and full screen. */
export function BarreZoom(p: { zoom: Zoom; pleinEcran: boolean; basculerPleinEcran: () => void }) {
  const { zoom } = p;
  return (
    <div class="zivaro-apercu-groupe zivaro-apercu-zoom" role="group" aria-label="Zoom">
      <button
        type="button"
        class="zivaro-bouton zivaro-apercu-carre"
        data-testid="doc-zoom-moins"
        aria-label="Zoom arrière"
        onClick={() => zoom.pas(-1)}
      >
        −
      </button>
      <span class="zivaro-apercu-pct" data-testid="doc-zoom-pct">
        {texteZoom(zoom.valeur)}
      </span>
      <button
        type="button"
        class="zivaro-bouton zivaro-apercu-carre"
        data-testid="doc-zoom-plus"
        aria-label="Zoom avant"
        onClick={() => zoom.pas(1)}
      >
        +
      </button>
      <button
        type="button"
        class="zivaro-bouton"
        data-testid="doc-zoom-fit"
        aria-pressed={zoom.mode === "largeur"}
        onClick={() => zoom.ajuster("largeur")}
      >
        Largeur
      </button>
      <button
        type="button"
        class="zivaro-bouton"
        data-testid="doc-zoom-page"
        aria-pressed={zoom.mode === "page"}
        onClick={() => zoom.ajuster("page")}
      >
        Page
      </button>
      <button
        type="button"
        class="zivaro-bouton zivaro-apercu-bascule"
        data-testid="doc-plein-ecran"
        aria-pressed={p.pleinEcran}
        onClick={p.basculerPleinEcran}
      >
        {p.pleinEcran ? "Réduire" : "Plein écran"}
      </button>
    </div>
  );
}
