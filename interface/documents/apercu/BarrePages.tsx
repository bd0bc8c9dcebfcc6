import { numeroPage } from "../formatPage";
import type { Pages } from "./usePages";

/** Previous, "Page n / total", next. */
export function BarrePages({ pages }: { pages: Pages }) {
  const { index, total } = pages;
  return (
    <div class="zivaro-apercu-groupe zivaro-apercu-pages" role="group" aria-label="Pages">
      <button
        ref={pages.refPrecedent}
        type="button"
        class="zivaro-bouton"
        data-testid="doc-page-prec"
        disabled={index === 0}
        onClick={() => pages.aller(index - 1)}
      >
        Préc.
      </button>
      <span class="zivaro-apercu-page-ind" data-testid="doc-page-ind">
        {numeroPage(index + 1, total)}
      </span>
      <button
        ref={pages.refSuivant}
        type="button"
        class="zivaro-bouton"
        data-testid="doc-page-suiv"
        disabled={index === total - 1}
        onClick={() => pages.aller(index + 1)}
      >
        Suiv.
      </button>
    </div>
  );
}
