import { Dialogue } from "../../ui/Dialogue";

/** Asked when a navigation would leave a form with unsaved edits. */
export function DialogueProtection({ onContinuer, onQuitter }: { onContinuer: () => void; onQuitter: () => void }) {
  return (
    <Dialogue
      titre="Modifications non enregistrées"
      role="alertdialog"
      onFermer={onContinuer}
      testId="dialogue-protection"
    >
      <p>
        Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou
        quitter sans enregistrer ?
      </p>
      <div class="zivaro-dialogue-actions">
        <button type="button" class="zivaro-bouton zivaro-bouton-primaire" onClick={onContinuer}>
          Continuer la saisie
        </button>
        <button type="button" class="zivaro-bouton zivaro-bouton-danger" onClick={onQuitter}>
          Quitter sans enregistrer
        </button>
      </div>
    </Dialogue>
  );
}
