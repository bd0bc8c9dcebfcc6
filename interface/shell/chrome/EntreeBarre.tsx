import type { ComponentChildren } from "preact";
import { Icone } from "../../ui/Icone";
import type { EntreeMenu } from "./entreesMenu";

/** One entry of the bottom bar or the sidebar: its icon, the bar's own labels, marked while its screen is shown. */
export function EntreeBarre({
  entree,
  classe,
  onChoisir,
  children,
}: {
  entree: EntreeMenu;
  classe: string;
  onChoisir: (e: EntreeMenu) => void;
  children: ComponentChildren;
}) {
  return (
    <button
      type="button"
      class={entree.actif ? `${classe} zivaro-actif` : classe}
      aria-current={entree.actif ? "page" : undefined}
      title={entree.libelle}
      onClick={() => onChoisir(entree)}
    >
      <Icone nom={entree.icone} taille={22} />
      {children}
    </button>
  );
}
