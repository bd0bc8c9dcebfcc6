/** What pieces take from the profile: new drafts' settings and the seller issued pieces freeze. */
import type { ReglagesPiece } from "../../../core/pieces/derivees";
import type { Structure } from "../../../profil/structure";
import { mentionsDepuisProfil } from "../../../profil/vendeur";

export function reglagesDepuisProfil(structure: Structure): ReglagesPiece {
  const id = structure.identiteLegale;
  return {
    devise: structure.devise || "FCFA",
    avecTva: id.assujettiTva,
    tauxTva: id.tauxTva,
    delaiPaiementJours: id.delaiPaiementJours,
    mentions: mentionsDepuisProfil(structure),
  };
}
