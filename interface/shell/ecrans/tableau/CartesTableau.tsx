/** The home cards; each opens the matching list already filtered. */
import type { ComponentChildren } from "preact";
import { formaterMontant } from "../../../core/nombres";
import { dateLisible } from "../../../core/pieces/format";
import { libelleMoisLong } from "../../../core/tableau/mois";
import type { TableauDeBord } from "../../../core/tableau/tableauDeBord";
import type { CarteTableau } from "./ouvertures";

const pluriel = (n: number, mot: string) => `${n} ${mot}${n > 1 ? "s" : ""}`;

function Carte(p: {
  carte: CarteTableau;
  titre: string;
  valeur: string;
  ton?: "alerte" | "positif" | "negatif";
  onOuvrir: (carte: CarteTableau) => void;
  children?: ComponentChildren;
}) {
  return (
    <button
      type="button"
      class={`tableau-carte${p.ton ? ` tableau-carte-${p.ton}` : ""}`}
      data-carte={p.carte}
      onClick={() => p.onOuvrir(p.carte)}
    >
      <span class="tableau-carte-titre">{p.titre}</span>
      <strong class="tableau-carte-valeur">{p.valeur}</strong>
      {p.children}
    </button>
  );
}

export function CartesTableau({
  tableau,
  devise,
  onOuvrir,
}: {
  tableau: TableauDeBord;
  devise: string;
  onOuvrir: (carte: CarteTableau) => void;
}) {
  const montant = (n: number) => formaterMontant(n, devise);
  const { pieces, nonFacture, renouvellements, mois } = tableau;
  const totalRenouvellements = renouvellements.reduce((s, r) => s + r.montant, 0);
  return (
    <div class="tableau-cartes" role="group" aria-label="Indicateurs financiers">
      <Carte
        carte="aEncaisser"
        titre="À encaisser (factures émises)"
        valeur={montant(pieces.resteDu)}
        onOuvrir={onOuvrir}
      >
        <span class="tableau-carte-detail">{pluriel(pieces.nombreARegler, "facture")} à régler</span>
      </Carte>
      <Carte
        carte="nonFacture"
        titre="Reste à facturer (projets)"
        valeur={montant(nonFacture.montant)}
        onOuvrir={onOuvrir}
      >
        <span class="tableau-carte-detail">{pluriel(nonFacture.ids.length, "projet")} sans facture émise</span>
      </Carte>
      <Carte
        carte="retard"
        titre="Factures en retard"
        valeur={montant(pieces.enRetard)}
        ton={pieces.nombreEnRetard > 0 ? "alerte" : undefined}
        onOuvrir={onOuvrir}
      >
        <span class="tableau-carte-detail">
          {pieces.nombreEnRetard === 0
            ? "Aucune facture en retard"
            : `${pluriel(pieces.nombreEnRetard, "facture")} · la plus ancienne : ${pluriel(pieces.plusAncienRetard, "jour")}`}
        </span>
      </Carte>
      <Carte
        carte="renouvellements"
        titre="Renouvellements à 30 jours"
        valeur={montant(totalRenouvellements)}
        ton={renouvellements.some((r) => r.jours <= 7) ? "alerte" : undefined}
        onOuvrir={onOuvrir}
      >
        <span class="tableau-carte-detail">{pluriel(renouvellements.length, "échéance")}</span>
        {renouvellements.length > 0 && (
          <span class="tableau-carte-liste">
            {renouvellements.slice(0, 3).map((r) => (
              <span key={r.fiche.id} class="tableau-carte-ligne">
                {dateLisible(r.echeance)} · {r.client} · {montant(r.montant)}
              </span>
            ))}
            {renouvellements.length > 3 && (
              <span class="tableau-carte-ligne">et {renouvellements.length - 3} autre(s)</span>
            )}
          </span>
        )}
      </Carte>
      <Carte carte="devis" titre="Devis en attente de réponse" valeur={String(pieces.nombreDevis)} onOuvrir={onOuvrir}>
        <span class="tableau-carte-detail">{montant(pieces.montantDevis)} proposés</span>
      </Carte>
      <Carte
        carte="mois"
        titre={`Résultat de ${libelleMoisLong(mois.mois)}`}
        valeur={montant(mois.net)}
        ton={mois.net < 0 ? "negatif" : mois.net > 0 ? "positif" : undefined}
        onOuvrir={onOuvrir}
      >
        <span class="tableau-carte-detail">
          Recettes {montant(mois.entrees)} · Dépenses {montant(mois.sorties)}
        </span>
      </Carte>
    </div>
  );
}
