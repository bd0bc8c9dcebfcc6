/** The deletion confirmation; its buttons wait while the deletion runs. */
import { Dialogue } from "../../ui/Dialogue";

export function DialogueSuppression(p: {
  nom: string;
  enCours: boolean;
  onAnnuler: () => void;
  onConfirmer: () => void;
}) {
  return (
    <Dialogue
      titre="Confirmer la suppression"
      role="alertdialog"
      onFermer={p.enCours ? undefined : p.onAnnuler}
      testId="dialogue-suppression"
    >
      <p>
        Voulez-vous supprimer définitivement <strong>{p.nom}</strong> ? Cette opération est enregistrée dans le journal
        d'audit SHA-256.
      </p>
      <div class="zivaro-dialogue-actions">
        <button type="button" class="zivaro-bouton" disabled={p.enCours} onClick={p.onAnnuler}>
          Annuler
        </button>
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-danger"
          aria-busy={p.enCours}
          disabled={p.enCours}
          onClick={p.onConfirmer}
        >
          Confirmer la suppression
        </button>
      </div>
    </Dialogue>
  );
}
