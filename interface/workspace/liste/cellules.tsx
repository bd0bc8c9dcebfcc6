/** Cell contents shared by both tables: status badge, amount, text. */
import type { DefinitionChamp } from "../../core/catalogue/types";
import { estChampMontant, formaterMontant } from "../../core/nombres";
import { couleurStatut } from "./affichage";
import { texteValeur } from "../../core/texteValeur";

export function BadgeStatut({ valeur }: { valeur: unknown }) {
  const couleur = couleurStatut(valeur);
  return (
    <span class={couleur ? `zivaro-badge-statut zivaro-badge-${couleur}` : "zivaro-badge-statut"}>
      {texteValeur(valeur)}
    </span>
  );
}

/** The value as the list shows it; `argent` marks what the phone table treats as money. */
export function ContenuCellule({
  champ,
  valeur,
  devise,
  argent,
}: {
  champ: DefinitionChamp | undefined;
  valeur: unknown;
  devise: string;
  argent?: boolean;
}) {
  if (champ?.type === "statut") return <BadgeStatut valeur={valeur} />;
  if (champ && (argent ?? estChampMontant(champ.cle, champ.type))) {
    return <span class="zivaro-nowrap">{formaterMontant(valeur, devise)}</span>;
  }
  return <>{texteValeur(valeur)}</>;
}
