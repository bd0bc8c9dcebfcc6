import { Dialogue } from "../ui/Dialogue";
import { questionSuppressions } from "./messages";
import type { ConfirmationEnCours } from "./useConfirmationImport";

/** The counts of an import that would delete many records, and the choice to go on. */
export function DialogueConfirmationImport({ confirmation }: { confirmation: ConfirmationEnCours }) {
  const bilan = confirmation.bilan;
  if (!bilan) return null;
  return (
    <Dialogue
      titre="Importer ce paquet ?"
      id="modal-confirmation-import-paquet"
      role="alertdialog"
      focusInitial="#annuler-import-paquet"
      onFermer={() => confirmation.repondre(false)}
    >
      <p id="resume-import-paquet">{questionSuppressions({ ...bilan, conflits: bilan.conflits.length })}</p>
      <div class="zivaro-dialogue-actions">
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-danger"
          id="confirmer-import-paquet"
          onClick={() => confirmation.repondre(true)}
        >
          Importer et supprimer
        </button>
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-primaire"
          id="annuler-import-paquet"
          onClick={() => confirmation.repondre(false)}
        >
          Annuler
        </button>
      </div>
    </Dialogue>
  );
}
