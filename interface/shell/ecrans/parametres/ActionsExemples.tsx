import type { Signaler } from "./useMessage";
import { useExemples } from "./useExemples";

/** Loading the samples of the five modules, and clearing them without touching real records. */
export function ActionsExemples(p: { utilisateur: string; recompter: () => void; signaler: Signaler }) {
  const { enCours, generer, effacer } = useExemples(p.utilisateur, p.recompter, p.signaler);
  return (
    <div class="zivaro-actions">
      <button
        type="button"
        class="zivaro-bouton"
        disabled={enCours !== null}
        aria-busy={enCours === "generer"}
        onClick={generer}
      >
        {enCours === "generer" ? "Génération des exemples…" : "Générer des exemples"}
      </button>
      <button
        type="button"
        class="zivaro-bouton zivaro-bouton-danger"
        disabled={enCours !== null}
        aria-busy={enCours === "effacer"}
        onClick={effacer}
      >
        {enCours === "effacer" ? "Effacement des exemples…" : "Effacer les exemples"}
      </button>
    </div>
  );
}
