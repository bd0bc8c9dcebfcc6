/**
 * The week's renewals listed on unlocking, each with its reminder and its invoice: a panel
 * at the top of the dashboard rather than a modal, so that it never stands in the way.
 */
import { formaterMontant } from "../../../core/nombres";
import { dateLisible } from "../../../core/pieces/format";
import type { Renouvellement } from "../../../core/tableau/tableauDeBord";
import { CarteStatut } from "../../../ui/CarteStatut";
import { useId } from "preact/hooks";
import type { ActionsRappel } from "./useActionsRappel";

const quand = (jours: number) => (jours === 0 ? "aujourd'hui" : jours === 1 ? "demain" : `dans ${jours} jours`);

export function RappelsRenouvellement({
  rappels,
  devise,
  actions,
  onFermer,
}: {
  rappels: readonly Renouvellement[];
  devise: string;
  actions: ActionsRappel;
  onFermer: () => void;
}) {
  const titre = useId();
  return (
    <section class="rappels" aria-labelledby={titre} data-testid="rappels-renouvellement">
      <h3 id={titre} class="rappels-entete">
        Renouvellements dans les 7 jours
      </h3>
      <ul class="rappels-liste">
        {rappels.map((r) => {
          const brouillon = actions.factures.has(r.fiche.id);
          return (
            <li key={r.fiche.id} class="rappels-ligne">
              <p class="rappels-titre">
                <strong>{r.domaine || "Service sans nom"}</strong>
                <span>
                  {r.client} · échéance {quand(r.jours)} ({dateLisible(r.echeance)}) ·{" "}
                  {formaterMontant(r.montant, devise)}
                </span>
              </p>
              <div class="rappels-actions">
                <button
                  type="button"
                  class="zivaro-bouton"
                  aria-busy={actions.occupe === `relance-${r.fiche.id}`}
                  onClick={() => actions.relancer(r)}
                >
                  Relancer le client
                </button>
                {actions.peutFacturer &&
                  (brouillon ? (
                    <button type="button" class="zivaro-bouton" onClick={() => actions.ouvrirBrouillons(r)}>
                      Ouvrir le brouillon
                    </button>
                  ) : (
                    <button
                      type="button"
                      class="zivaro-bouton zivaro-bouton-primaire"
                      aria-busy={actions.occupe === `facture-${r.fiche.id}`}
                      onClick={() => actions.facturer(r)}
                    >
                      Facturer le renouvellement
                    </button>
                  ))}
              </div>
            </li>
          );
        })}
      </ul>
      {actions.message && (
        <CarteStatut message={actions.message.texte} erreur={actions.message.erreur} onFermer={actions.effacer} />
      )}
      <div class="rappels-fin">
        <button type="button" class="zivaro-bouton" onClick={onFermer}>
          Masquer jusqu'à demain
        </button>
      </div>
    </section>
  );
}
