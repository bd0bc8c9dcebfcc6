import { formaterMontantPiece } from "../../../core/pieces/format";
import type { IndicateursPieces } from "../../../core/pieces/suivi";

/** The year's invoicing at a glance: invoiced, collected, still owed, overdue. */
export function CartesPieces({
  indicateurs,
  devise,
  annee,
}: {
  indicateurs: IndicateursPieces;
  devise: string;
  annee: number;
}) {
  const cartes: [string, string][] = [
    [`Facturé en ${annee}`, formaterMontantPiece(indicateurs.facture, devise)],
    [`Encaissé en ${annee}`, formaterMontantPiece(indicateurs.encaisse, devise)],
    ["Reste à encaisser", formaterMontantPiece(indicateurs.resteDu, devise)],
    [
      `En retard (${indicateurs.nombreEnRetard} facture${indicateurs.nombreEnRetard > 1 ? "s" : ""})`,
      formaterMontantPiece(indicateurs.enRetard, devise),
    ],
  ];
  return (
    <div class="zivaro-indicateurs" data-testid="pieces-indicateurs">
      {cartes.map(([libelle, valeur]) => (
        <div class="zivaro-indicateur" key={libelle}>
          <span class="zivaro-indicateur-libelle">{libelle}</span>
          <strong class="zivaro-indicateur-valeur">{valeur}</strong>
        </div>
      ))}
    </div>
  );
}
