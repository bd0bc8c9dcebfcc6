import { Icone } from "../../ui/Icone";
import { EntreeBarre } from "./EntreeBarre";
import type { EntreeMenu } from "./entreesMenu";

/** Phone navigation: modules 1 to 3 and the Plus drawer. */
export function BarreInferieure({
  entrees,
  masquee,
  plusOuvert,
  onChoisir,
  onPlus,
}: {
  entrees: EntreeMenu[];
  masquee: boolean;
  plusOuvert: boolean;
  onChoisir: (e: EntreeMenu) => void;
  onPlus: () => void;
}) {
  return (
    <nav
      class={masquee ? "zivaro-bnav zivaro-bnav-hidden" : "zivaro-bnav"}
      aria-label="Navigation des modules"
      aria-hidden={masquee ? "true" : undefined}
      data-testid="barre-inferieure"
    >
      {entrees.map((e) => (
        <EntreeBarre key={e.cle} entree={e} classe="zivaro-bnav-entree" onChoisir={onChoisir}>
          <span>{e.libelleCourt}</span>
        </EntreeBarre>
      ))}
      <button
        type="button"
        class={plusOuvert ? "zivaro-bnav-entree zivaro-actif" : "zivaro-bnav-entree"}
        aria-expanded={plusOuvert}
        aria-haspopup="dialog"
        onClick={onPlus}
      >
        <Icone nom="bouton-plus" taille={22} />
        <span>Plus</span>
      </button>
    </nav>
  );
}
