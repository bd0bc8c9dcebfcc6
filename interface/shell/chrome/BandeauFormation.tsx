/** Shown while the workspace works on training records. */
export function BandeauFormation({ onQuitter }: { onQuitter: () => void }) {
  return (
    <div class="zivaro-bandeau-formation" role="status">
      <strong>Mode formation — Données fictives isolées</strong>
      <button type="button" class="zivaro-bouton" onClick={onQuitter}>
        Revenir au mode opérationnel
      </button>
    </div>
  );
}
