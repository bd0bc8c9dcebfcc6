import { LIBELLES_STATUT, type StatutPiece } from "../../../core/pieces/statut";
import type { FiltresPieces as Filtres } from "../../../core/pieces/suivi";
import { LIBELLES_TYPE, TYPES_PIECE, type TypePiece } from "../../../core/pieces/types";

/** Search and filters of the pieces list; every change applies at once. */
export function FiltresPieces({
  filtres,
  annees,
  onFiltres,
}: {
  filtres: Filtres;
  annees: string[];
  onFiltres: (f: Partial<Filtres>) => void;
}) {
  return (
    <div class="pieces-filtres" role="search">
      <div class="zivaro-champ pieces-recherche">
        <label for="pieces-recherche">Rechercher</label>
        <input
          id="pieces-recherche"
          type="search"
          class="formulaire-controle"
          placeholder="Numéro, client, objet"
          value={filtres.texte}
          onInput={(e) => onFiltres({ texte: e.currentTarget.value })}
        />
      </div>
      <div class="zivaro-champ">
        <label for="pieces-type">Type</label>
        <select
          id="pieces-type"
          class="formulaire-controle"
          value={filtres.type}
          onChange={(e) => onFiltres({ type: e.currentTarget.value as TypePiece | "" })}
        >
          <option value="">Tous</option>
          {TYPES_PIECE.map((t) => (
            <option key={t} value={t}>
              {LIBELLES_TYPE[t]}
            </option>
          ))}
        </select>
      </div>
      <div class="zivaro-champ">
        <label for="pieces-statut">Statut</label>
        <select
          id="pieces-statut"
          class="formulaire-controle"
          value={filtres.statut}
          onChange={(e) => onFiltres({ statut: e.currentTarget.value as StatutPiece | "" })}
        >
          <option value="">Tous</option>
          {(Object.keys(LIBELLES_STATUT) as StatutPiece[]).map((s) => (
            <option key={s} value={s}>
              {LIBELLES_STATUT[s]}
            </option>
          ))}
        </select>
      </div>
      <div class="zivaro-champ">
        <label for="pieces-annee">Année</label>
        <select
          id="pieces-annee"
          class="formulaire-controle"
          value={filtres.annee}
          onChange={(e) => onFiltres({ annee: e.currentTarget.value })}
        >
          <option value="">Toutes</option>
          {annees.map((a) => (
            <option key={a} value={a}>
              {a}
            </option>
          ))}
        </select>
      </div>
      <label class="pieces-case">
        <input
          type="checkbox"
          checked={filtres.enRetard}
          onChange={(e) => onFiltres({ enRetard: e.currentTarget.checked })}
        />
        En retard seulement
      </label>
      <label class="pieces-case">
        <input
          type="checkbox"
          checked={filtres.aEncaisser}
          onChange={(e) => onFiltres({ aEncaisser: e.currentTarget.checked })}
        />
        À encaisser seulement
      </label>
    </div>
  );
}
