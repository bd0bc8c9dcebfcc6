import { useState } from "preact/hooks";
import { formaterMontantPiece } from "../../../core/pieces/format";
import type { Piece } from "../../../core/pieces/piece";
import { MOYENS_PAIEMENT } from "../../../core/stockage/paiementsPieces";
import { Dialogue } from "../../../ui/Dialogue";
import { CarteStatut } from "../../../ui/CarteStatut";
import { ChampNombre } from "./ChampNombre";
import { useSourcePieces } from "./contexteSource";
import { messagePaiement } from "./messagesPieces";
import { useActionBusy } from "./useActionBusy";

/** A payment on an issued invoice: date, amount (the balance by default), means and transaction reference. */
export function DialoguePaiement({
  piece,
  solde,
  aujourdhui,
  utilisateur,
  onFermer,
}: {
  piece: Piece;
  solde: number;
  aujourdhui: string;
  utilisateur: string;
  onFermer: (message?: string) => void;
}) {
  const source = useSourcePieces();
  const [date, setDate] = useState(aujourdhui);
  const [montant, setMontant] = useState(solde);
  const [moyen, setMoyen] = useState(MOYENS_PAIEMENT[0] ?? "");
  const [reference, setReference] = useState("");
  const { occupe, issue, lancer } = useActionBusy();
  const devise = piece.contenu.devise;
  return (
    <Dialogue
      titre={`Paiement sur ${piece.numero}`}
      onFermer={() => onFermer()}
      occupe={occupe !== ""}
      focusInitial="#paiement-montant"
    >
      <form
        class="pieces-dialogue"
        onSubmit={(e) => {
          e.preventDefault();
          void lancer("payer", async () => {
            await source.enregistrerPaiement(
              piece.id,
              { date, montant, moyen, reference: reference.trim() },
              utilisateur,
            );
            onFermer(messagePaiement(montant, devise, piece.numero));
          });
        }}
      >
        <p>Reste dû : {formaterMontantPiece(solde, devise)}</p>
        <div class="zivaro-champ">
          <label for="paiement-date">Date</label>
          <input
            id="paiement-date"
            type="date"
            class="formulaire-controle"
            value={date}
            required
            onInput={(e) => setDate(e.currentTarget.value)}
          />
        </div>
        <ChampNombre id="paiement-montant" libelle={`Montant (${devise})`} valeur={montant} onValeur={setMontant} />
        <div class="zivaro-champ">
          <label for="paiement-moyen">Moyen de paiement</label>
          <select
            id="paiement-moyen"
            class="formulaire-controle"
            value={moyen}
            onChange={(e) => setMoyen(e.currentTarget.value)}
          >
            {MOYENS_PAIEMENT.map((m) => (
              <option key={m} value={m}>
                {m}
              </option>
            ))}
          </select>
        </div>
        <div class="zivaro-champ">
          <label for="paiement-reference">Référence de la transaction (n° de reçu Mobile Money, virement…)</label>
          <input
            id="paiement-reference"
            class="formulaire-controle"
            value={reference}
            onInput={(e) => setReference(e.currentTarget.value)}
          />
        </div>
        {issue && <CarteStatut message={issue.message} erreur={issue.erreur} />}
        <div class="zivaro-dialogue-actions">
          <button type="button" class="zivaro-bouton" onClick={() => onFermer()}>
            Annuler
          </button>
          <button
            type="submit"
            class="zivaro-bouton zivaro-bouton-primaire"
            disabled={occupe !== ""}
            aria-busy={occupe !== ""}
          >
            Enregistrer le paiement
          </button>
        </div>
      </form>
    </Dialogue>
  );
}
