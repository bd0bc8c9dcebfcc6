import type { RefObject } from "preact";
import { formaterMontant } from "../../core/nombres";
import { Dialogue } from "../../ui/Dialogue";
import type { AcompteExcessif } from "./avertissements";

/** Asked before saving a deposit above the budget; Escape goes back to the deposit. */
export function DialogueAcompte({
  acompte,
  devise,
  onCorriger,
  onEnregistrer,
  retourFocus,
}: {
  acompte: AcompteExcessif;
  /** Set by the caller before closing: the deposit to correct, or nothing (back to the submit). */
  retourFocus: RefObject<HTMLElement | null>;
  devise: string;
  onCorriger: () => void;
  onEnregistrer: () => void;
}) {
  return (
    <Dialogue
      titre="Acompte supérieur au budget"
      role="alertdialog"
      onFermer={onCorriger}
      testId="dialogue-acompte"
      retourFocus={retourFocus}
    >
      <p>
        L'acompte / encaissé ({formaterMontant(acompte.verse, devise)}) dépasse le budget total (
        {formaterMontant(acompte.budget, devise)}) de {formaterMontant(acompte.verse - acompte.budget, devise)}. Le
        reste à facturer affichera 0 {devise}. Enregistrer quand même ?
      </p>
      <div class="zivaro-dialogue-actions">
        <button type="button" class="zivaro-bouton" onClick={onCorriger}>
          Corriger l'acompte
        </button>
        <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={onEnregistrer}>
          Enregistrer quand même
        </button>
      </div>
    </Dialogue>
  );
}
