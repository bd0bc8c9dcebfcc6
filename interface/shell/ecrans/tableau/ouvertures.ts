/** Where each home card leads: the matching list, already filtered. */
import { caisse } from "../../../core/catalogue/caisse";
import { hebergements } from "../../../core/catalogue/hebergements";
import { projets } from "../../../core/catalogue/projets";
import { FILTRES_VIDES, type FiltresPieces } from "../../../core/pieces/suivi";
import { libelleMoisLong } from "../../../core/tableau/mois";
import type { TableauDeBord } from "../../../core/tableau/tableauDeBord";
import { restreindreListe } from "../../../workspace/liste/contexteListe";
import { deposerFiltres } from "../pieces/filtresEnAttente";

export type CarteTableau = "aEncaisser" | "nonFacture" | "retard" | "renouvellements" | "devis" | "mois";

export interface Navigation {
  ouvrirModule: (moduleId: string) => void;
  ouvrirPieces?: () => void;
}

const FILTRES: Partial<Record<CarteTableau, Partial<FiltresPieces>>> = {
  aEncaisser: { aEncaisser: true },
  retard: { enRetard: true },
  devis: { type: "devis", statut: "en_attente" },
};

export function ouvrirCarte(carte: CarteTableau, tableau: TableauDeBord, nav: Navigation): void {
  const filtres = FILTRES[carte];
  if (filtres) {
    deposerFiltres({ ...FILTRES_VIDES, ...filtres });
    nav.ouvrirPieces?.();
    return;
  }
  const [module, restriction] =
    carte === "nonFacture"
      ? [projets, { libelle: "reste à facturer hors factures émises", ids: tableau.nonFacture.ids }]
      : carte === "renouvellements"
        ? [hebergements, { libelle: "renouvellements à 30 jours", ids: tableau.renouvellements.map((r) => r.fiche.id) }]
        : [caisse, { libelle: `mouvements de ${libelleMoisLong(tableau.mois.mois)}`, ids: tableau.mois.ids }];
  restreindreListe(module, restriction);
  nav.ouvrirModule(module.id);
}
