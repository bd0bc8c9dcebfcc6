import { useState } from "preact/hooks";
import { formaterMontantPiece } from "../../../core/pieces/format";
import type { Piece } from "../../../core/pieces/piece";
import { Dialogue } from "../../../ui/Dialogue";
import { ChampNombre } from "./ChampNombre";

export type PartAcompte = { pourcentage: number } | { montant: number };

/** How much of a quote the deposit invoice asks: a percentage or an amount. */
export function DialogueAcompte({
  devis,
  onChoisir,
  onFermer,
}: {
  devis: Piece;
  onChoisir: (part: PartAcompte) => void;
  onFermer: () => void;
}) {
  const [mode, setMode] = useState<"pourcentage" | "montant">("pourcentage");
  const [valeur, setValeur] = useState(30);
  const total = devis.figee?.netAPayer ?? 0;
  const devise = devis.contenu.devise;
  const erreur =
    valeur <= 0
      ? "Indiquez une part positive."
      : mode === "pourcentage" && valeur > 100
        ? "Le pourcentage va jusqu'à 100."
        : mode === "montant" && valeur > total
          ? `L'acompte dépasse le devis (${formaterMontantPiece(total, devise)}).`
          : "";
  return (
    <Dialogue titre={`Facture d'acompte sur ${devis.numero}`} onFermer={onFermer} focusInitial="#acompte-valeur">
      <form
        class="pieces-dialogue"
        onSubmit={(e) => {
          e.preventDefault();
          if (!erreur) onChoisir(mode === "pourcentage" ? { pourcentage: valeur } : { montant: valeur });
        }}
      >
        <fieldset class="pieces-choix">
          <legend>Acompte calculé</legend>
          <label>
            <input
              type="radio"
              name="acompte-mode"
              checked={mode === "pourcentage"}
              onChange={() => setMode("pourcentage")}
            />
            en pourcentage du devis
          </label>
          <label>
            <input type="radio" name="acompte-mode" checked={mode === "montant"} onChange={() => setMode("montant")} />
            en montant TTC
          </label>
        </fieldset>
        <ChampNombre
          key={mode}
          id="acompte-valeur"
          libelle={mode === "pourcentage" ? "Pourcentage (%)" : `Montant (${devise})`}
          valeur={valeur}
          onValeur={setValeur}
        />
        {erreur && (
          <p class="zivaro-info zivaro-info-alerte" role="alert">
            {erreur}
          </p>
        )}
        <div class="zivaro-dialogue-actions">
          <button type="button" class="zivaro-bouton" onClick={onFermer}>
            Annuler
          </button>
          <button type="submit" class="zivaro-bouton zivaro-bouton-primaire" disabled={erreur !== ""}>
            Préparer la facture d'acompte
          </button>
        </div>
      </form>
    </Dialogue>
  );
}
