/** The phone's action sheet of one record; a tap outside closes it. */
import { useRef } from "preact/hooks";
import { usePiegeFocus } from "../../ui/piegeFocus";

export function FeuilleActions(p: {
  nom: string;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  onFermer: () => void;
  onOuvrir: () => void;
  onModifier: () => void;
  onApercu: () => void;
  onImprimer: () => void;
  onSupprimer: () => void;
}) {
  const boite = useRef<HTMLDivElement>(null);
  const auClavier = usePiegeFocus(boite, p.onFermer);
  return (
    <div class="zivaro-voile zivaro-feuille-voile" onClick={(e) => e.target === e.currentTarget && p.onFermer()}>
      <div
        ref={boite}
        class="zivaro-feuille"
        role="dialog"
        aria-modal="true"
        aria-label={`Actions — ${p.nom}`}
        tabIndex={-1}
        onKeyDown={auClavier}
      >
        <div class="zivaro-feuille-barre">
          <button type="button" class="zivaro-bouton" onClick={p.onFermer}>
            Retour
          </button>
          <strong class="zivaro-feuille-titre">{p.nom}</strong>
          <button type="button" class="zivaro-bouton" onClick={p.onFermer}>
            Fermer
          </button>
        </div>
        <div class="zivaro-feuille-entrees">
          <button type="button" class="zivaro-bouton" onClick={p.onOuvrir}>
            Ouvrir la fiche détaillée
          </button>
          {p.peutEcrire && (
            <button type="button" class="zivaro-bouton" onClick={p.onModifier}>
              Modifier l'enregistrement
            </button>
          )}
          <button type="button" class="zivaro-bouton" onClick={p.onApercu}>
            Consulter / PDF A4 interne
          </button>
          <button type="button" class="zivaro-bouton" onClick={p.onImprimer}>
            Imprimer A4
          </button>
          {p.peutSupprimer && (
            <button type="button" class="zivaro-bouton zivaro-bouton-danger" onClick={p.onSupprimer}>
              Supprimer
            </button>
          )}
        </div>
      </div>
    </div>
  );
}
