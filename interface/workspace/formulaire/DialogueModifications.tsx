import { Dialogue } from "../../ui/Dialogue";

/** Asked when a dirty form is closed without force; Escape continues typing. */
export function DialogueModifications({
  enCours,
  onContinuer,
  onAbandonner,
  onEnregistrer,
}: {
  enCours: boolean;
  onContinuer: () => void;
  onAbandonner: () => void;
  onEnregistrer: () => void;
}) {
  return (
    <Dialogue
      titre="Modifications non enregistrées"
      role="alertdialog"
      onFermer={onContinuer}
      testId="dialogue-modifications"
    >
      <p>
        Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos
        modifications ?
      </p>
      <div class="zivaro-dialogue-actions">
        <button type="button" class="zivaro-bouton" onClick={onContinuer}>
          Continuer la saisie
        </button>
        <button type="button" class="zivaro-bouton zivaro-bouton-danger" onClick={onAbandonner}>
          Abandonner
        </button>
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-primaire"
          disabled={enCours}
          aria-busy={enCours}
          onClick={onEnregistrer}
        >
          Enregistrer
        </button>
      </div>
    </Dialogue>
  );
}
