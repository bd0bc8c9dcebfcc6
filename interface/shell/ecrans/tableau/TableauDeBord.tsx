/**
 * The business at a glance on the home screen: the money cards, the twelve months, and
 * the week's renewals on the day's first visit. Loaded apart from the main chunk.
 */
import "../../../assets/styles/tableau.css";
import type { Structure } from "../../../profil/structure";
import { CarteStatut } from "../../../ui/CarteStatut";
import type { LecteurTable } from "../../recompterFiches";
import { CartesTableau } from "./CartesTableau";
import { GraphiqueMois } from "./GraphiqueMois";
import { ouvrirCarte, type Navigation } from "./ouvertures";
import { RappelsRenouvellement } from "./RappelsRenouvellement";
import { useActionsRappel } from "./useActionsRappel";
import { useDonneesTableau } from "./useDonneesTableau";
import { useRappelsDuJour } from "./useRappelsDuJour";

export interface PropsTableauDeBord {
  compteId: string;
  utilisateur: string;
  structure: Structure;
  /** On a collaborator's device: the tables of the last snapshot. */
  lireTable?: LecteurTable;
  revisionDonnees: number;
  navigation: Navigation;
  /** Whether this account may make a renewal's draft invoice here. */
  peutFacturer: boolean;
}

export function TableauDeBord(p: PropsTableauDeBord) {
  const devise = p.structure.devise || "FCFA";
  const { tableau, erreur, aujourdhui } = useDonneesTableau(p.lireTable, p.revisionDonnees);
  const rappels = useRappelsDuJour(p.compteId, tableau, aujourdhui);
  const actions = useActionsRappel({
    structure: p.structure,
    utilisateur: p.utilisateur,
    lireTable: p.lireTable,
    ouvrirPieces: p.peutFacturer ? p.navigation.ouvrirPieces : undefined,
  });

  if (erreur) return <CarteStatut message={erreur} erreur />;
  if (!tableau)
    return (
      <p class="tableau-chargement" role="status" aria-busy="true">
        Calcul du tableau de bord…
      </p>
    );
  return (
    <section class="tableau" aria-label="Situation financière" data-testid="tableau-de-bord">
      {rappels.rappels.length > 0 && (
        <RappelsRenouvellement rappels={rappels.rappels} devise={devise} actions={actions} onFermer={rappels.fermer} />
      )}
      <CartesTableau
        tableau={tableau}
        devise={devise}
        onOuvrir={(carte) => ouvrirCarte(carte, tableau, p.navigation)}
      />
      <GraphiqueMois serie={tableau.serie} devise={devise} />
    </section>
  );
}
