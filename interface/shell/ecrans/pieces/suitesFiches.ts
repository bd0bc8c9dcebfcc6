/** What a register's record offers towards the pieces: a quote from a project, a renewal invoice from a service. */
import type { DefinitionModule } from "../../../core/catalogue/types";
import { devisDepuisProjet, factureDepuisHebergement, type NouveauBrouillon } from "../../../core/pieces/derivees";
import type { Fiche } from "../../../core/stockage";
import type { Structure } from "../../../profil/structure";
import type { SuiteFiche } from "../../../workspace/fiche/FicheDetail";
import { deposerBrouillon } from "./brouillonEnAttente";
import { aujourdhuiIso } from "../../../core/pieces/format";
import { reglagesDepuisProfil } from "./reglagesPiece";

export function suitesFiche(
  module: DefinitionModule,
  structure: Structure,
  ouvrirPieces: () => void,
): ((fiche: Fiche) => readonly SuiteFiche[]) | undefined {
  const preparer = (libelle: string, faire: (fiche: Fiche) => NouveauBrouillon) => (fiche: Fiche) => [
    {
      libelle,
      agir: () => {
        deposerBrouillon(faire(fiche));
        ouvrirPieces();
      },
    },
  ];
  const reglages = () => reglagesDepuisProfil(structure);
  if (module.table === "projets_freelance")
    return preparer("Créer un devis", (f) => devisDepuisProjet(f, reglages(), aujourdhuiIso()));
  if (module.table === "hebergements_domaines")
    return preparer("Facture de renouvellement", (f) => factureDepuisHebergement(f, reglages(), aujourdhuiIso()));
  return undefined;
}
