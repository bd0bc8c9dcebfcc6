import { EntreeBarre } from "./EntreeBarre";
import type { EntreeMenu } from "./entreesMenu";

/**
 * Tablet and desktop navigation: short labels at every width (a module's full name would
 * wrap to four lines), the full one as the tooltip and as the screen's title.
 */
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
          <span>{e.libelleCourt}</span>
        </EntreeBarre>
      ))}
    </nav>
  );
}
