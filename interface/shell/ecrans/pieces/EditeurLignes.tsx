import { formaterMontantPiece } from "../../../core/pieces/format";
import type { TotauxPiece } from "../../../core/pieces/totaux";
import type { LignePiece } from "../../../core/pieces/types";
import { ChampNombre } from "./ChampNombre";

/**
 * The lines of a draft: one row of labelled inputs each, which wraps into a card on a
 * phone. Tab runs through a line's inputs then to the next line.
 */
export function EditeurLignes({
  lignes,
  totaux,
  devise,
  avecTva,
  lectureSeule,
  onLigne,
  onRetirer,
}: {
  lignes: LignePiece[];
  totaux: TotauxPiece;
  devise: string;
  avecTva: boolean;
  lectureSeule: boolean;
  onLigne: (index: number, ligne: Partial<LignePiece>) => void;
  onRetirer: (index: number) => void;
}) {
  return (
    <ol class="pieces-lignes" aria-label="Lignes de la pièce">
      {lignes.map((l, i) => {
        const id = (champ: string) => `ligne-${i}-${champ}`;
        const nombre = (champ: "quantite" | "prixUnitaire" | "remise" | "tauxTva", libelle: string) => (
          <ChampNombre
            id={id(champ)}
            libelle={libelle}
            classe={`pieces-ligne-${champ}`}
            desactive={lectureSeule}
            valeur={l[champ]}
            onValeur={(n) => onLigne(i, { [champ]: n })}
          />
        );
        return (
          <li key={i} class="pieces-ligne-edition" aria-label={`Ligne ${i + 1}`}>
            <div class="zivaro-champ pieces-ligne-designation">
              <label for={id("designation")}>Désignation</label>
              <input
                id={id("designation")}
                class="formulaire-controle"
                disabled={lectureSeule}
                value={l.designation}
                onInput={(e) => onLigne(i, { designation: e.currentTarget.value })}
              />
            </div>
            <div class="zivaro-champ pieces-ligne-detail">
              <label for={id("detail")}>Détail (facultatif)</label>
              <input
                id={id("detail")}
                class="formulaire-controle"
                disabled={lectureSeule}
                value={l.detail}
                onInput={(e) => onLigne(i, { detail: e.currentTarget.value })}
              />
            </div>
            {nombre("quantite", "Quantité")}
            <div class="zivaro-champ pieces-ligne-unite">
              <label for={id("unite")}>Unité</label>
              <input
                id={id("unite")}
                class="formulaire-controle"
                disabled={lectureSeule}
                value={l.unite}
                onInput={(e) => onLigne(i, { unite: e.currentTarget.value })}
              />
            </div>
            {nombre("prixUnitaire", `Prix unitaire (${devise})`)}
            {nombre("remise", "Remise %")}
            {avecTva && nombre("tauxTva", "TVA %")}
            <div class="pieces-ligne-total">
              <span>Montant HT</span>
              <strong data-testid={`ligne-${i}-montant`}>{formaterMontantPiece(totaux.lignes[i] ?? 0, devise)}</strong>
            </div>
            {!lectureSeule && lignes.length > 1 && (
              <button
                type="button"
                class="zivaro-bouton pieces-ligne-retirer"
                aria-label={`Retirer la ligne ${i + 1}`}
                onClick={() => onRetirer(i)}
              >
                Retirer
              </button>
            )}
          </li>
        );
      })}
    </ol>
  );
}
