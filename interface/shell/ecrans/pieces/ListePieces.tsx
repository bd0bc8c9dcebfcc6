import { emissionEnAttente } from "../../../core/pieces/piece";
import { MESSAGE_NUMERO_EN_ATTENTE } from "./messagesPieces";
import { useState } from "preact/hooks";
import { dateLisible, formaterMontantPiece } from "../../../core/pieces/format";
import { LIBELLES_STATUT } from "../../../core/pieces/statut";
import type { LignePieceSuivie } from "../../../core/pieces/suivi";
import { LIBELLES_TYPE } from "../../../core/pieces/types";

/** Rows drawn at first and added by each "Afficher plus": thousands of pieces stay quick to filter. */
const PAR_PAGE = 100;

/** The filtered pieces, newest first; a row opens its piece. */
export function ListePieces({ lignes, onOuvrir }: { lignes: LignePieceSuivie[]; onOuvrir: (id: string) => void }) {
  const [nombre, setNombre] = useState(PAR_PAGE);
  if (lignes.length === 0) return <p class="pieces-vide">Aucune pièce ne correspond.</p>;
  const visibles = lignes.slice(0, nombre);
  return (
    <>
      <ul class="pieces-liste" aria-label="Pièces">
        {visibles.map(({ piece, statut, montant, solde, joursRetard }) => {
          const devise = piece.contenu.devise;
          const date = piece.contenu.dateEmission || piece.modifie_le.slice(0, 10);
          return (
            <li key={piece.id}>
              <button type="button" class="pieces-ligne" data-testid="piece-ligne" onClick={() => onOuvrir(piece.id)}>
                <span class="pieces-ligne-tete">
                  <strong>{piece.numero || `${LIBELLES_TYPE[piece.contenu.type]} (brouillon)`}</strong>
                  <span class={`pieces-statut pieces-statut-${statut}`}>
                    {LIBELLES_STATUT[statut]}
                    {joursRetard > 0 && ` · ${joursRetard} j`}
                  </span>
                </span>
                {emissionEnAttente(piece) && <span class="pieces-ligne-attente">{MESSAGE_NUMERO_EN_ATTENTE}</span>}
                <span class="pieces-ligne-client">{piece.contenu.client.nom || "Client à indiquer"}</span>
                <span class="pieces-ligne-pied">
                  <span>
                    {piece.numero ? LIBELLES_TYPE[piece.contenu.type] : "Modifié"} · {dateLisible(date)}
                  </span>
                  <span class="pieces-ligne-montant">
                    {formaterMontantPiece(montant, devise)}
                    {solde > 0 && solde !== montant && ` · reste ${formaterMontantPiece(solde, devise)}`}
                  </span>
                </span>
              </button>
            </li>
          );
        })}
      </ul>
      {lignes.length > nombre && (
        <button type="button" class="zivaro-bouton pieces-plus" onClick={() => setNombre((n) => n + PAR_PAGE)}>
          Afficher plus ({lignes.length - nombre} restantes)
        </button>
      )}
    </>
  );
}
