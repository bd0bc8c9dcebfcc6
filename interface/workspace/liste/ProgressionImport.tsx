import type { EtatProgression } from "../espace/useProgressionImport";

/** The rows of a CSV import saved so far, under the list's tools. */
export function ProgressionImport({ progression }: { progression: EtatProgression }) {
  return (
    <div class="zivaro-progression" role="status" data-testid="progression-import-csv">
      <progress max={progression.total || 1} value={progression.traitees} aria-label="Import CSV" />
      <span>
        Import CSV en cours : {progression.traitees} / {progression.total} ligne(s)…
      </span>
    </div>
  );
}
