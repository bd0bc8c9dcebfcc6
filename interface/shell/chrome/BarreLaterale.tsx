import { EntreeBarre } from "./EntreeBarre";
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
        <EntreeBarre key={e.cle} entree={e} classe="zivaro-laterale-entree" onChoisir={onChoisir}>
          <span class="zivaro-bureau-seul">{e.libelle}</span>
          <span class="zivaro-tablette-seul" aria-hidden="true">
            {e.libelleCourt}
          </span>
        </EntreeBarre>
      ))}
    </nav>
  );
}
