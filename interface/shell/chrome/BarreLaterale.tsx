import { Icone } from "../../ui/Icone";
import type { EntreeMenu } from "./entreesMenu";

/** Tablet and desktop navigation: short labels at tablet widths, full ones on desktop. */
export function BarreLaterale({
  entrees,
  repliee,
  onChoisir,
}: {
  entrees: EntreeMenu[];
  repliee: boolean;
  onChoisir: (e: EntreeMenu) => void;
}) {
  return (
    <nav
      class={repliee ? "zivaro-laterale zivaro-laterale-repliee" : "zivaro-laterale"}
      aria-label="Navigation latérale"
    >
      {entrees.map((e) => (
        <button
          key={e.cle}
          type="button"
          class={e.actif ? "zivaro-laterale-entree zivaro-actif" : "zivaro-laterale-entree"}
          aria-current={e.actif ? "page" : undefined}
          title={e.libelle}
          onClick={() => onChoisir(e)}
        >
          <Icone nom={e.icone} taille={22} />
          <span class="zivaro-bureau-seul">{e.libelle}</span>
          <span class="zivaro-tablette-seul" aria-hidden="true">
            {e.libelleCourt}
          </span>
        </button>
      ))}
    </nav>
  );
}
