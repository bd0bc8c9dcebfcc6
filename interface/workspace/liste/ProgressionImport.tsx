import type { EtatProgression } from "../espace/useProgressionImport";

/** The rows of a CSV import saved so far, under the list's tools, and the way to stop it. */
export function ProgressionImport({ progression, onAnnuler }: { progression: EtatProgression; onAnnuler: () => void }) {
  return (
    <div class="zivaro-progression" role="status" data-testid="progression-import-csv">
      <progress max={progression.total || 1} value={progression.traitees} aria-label="Import CSV" />
      <span>
        Import CSV en cours : {progression.traitees} / {progression.total} ligne(s)…
      </span>
      <button type="button" class="zivaro-bouton" onClick={onAnnuler}>
        Arrêter l'import
      </button>
    </div>
  );
}
