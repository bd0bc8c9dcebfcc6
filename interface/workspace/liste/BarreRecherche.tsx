/** Search box, status filter and the "+" of a new record. */
import type { DefinitionModule } from "../../core/catalogue/types";
import { TOUS, champStatut } from "./vueFiltree";

export function BarreRecherche(p: {
  module: DefinitionModule;
  recherche: string;
  filtreStatut: string;
  peutEcrire: boolean;
  onRecherche: (texte: string) => void;
  onFiltre: (statut: string) => void;
  onNouveau: () => void;
}) {
  const statut = champStatut(p.module);
  return (
    <div class="zivaro-liste-barre">
      <input
        type="search"
        class="zivaro-liste-recherche"
        placeholder="Rechercher…"
        aria-label={`Rechercher dans ${p.module.nom}`}
        value={p.recherche}
        onInput={(e) => p.onRecherche(e.currentTarget.value)}
      />
      {statut?.options && statut.options.length > 0 && (
        <select
          aria-label="Filtrer par statut"
          value={p.filtreStatut}
          onChange={(e) => p.onFiltre(e.currentTarget.value)}
        >
          <option value={TOUS}>Tous</option>
          {statut.options.map((o) => (
            <option key={o} value={o}>
              {o}
            </option>
          ))}
        </select>
      )}
      {p.peutEcrire && (
        <button
          type="button"
          class="zivaro-bouton zivaro-bouton-primaire zivaro-liste-plus"
          aria-label={`Ajouter ${p.module.objetCentral}`}
          title={`Ajouter ${p.module.objetCentral}`}
          onClick={p.onNouveau}
        >
          +
        </button>
      )}
    </div>
  );
}
