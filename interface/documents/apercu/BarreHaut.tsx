/** The preview's top bar: back, the title with what is shown, close. */
export function BarreHaut(p: { titre: string; natif: boolean; idRendu: string; onFermer: () => void }) {
  return (
    <div class="zivaro-apercu-haut">
      <button
        type="button"
        class="zivaro-bouton"
        data-testid="doc-btn-retour"
        aria-label="Retour à l'écran précédent"
        onClick={p.onFermer}
      >
        <span aria-hidden="true">‹</span> Retour
      </button>
      <div class="zivaro-apercu-titres">
        <h2 class="zivaro-apercu-titre">{p.titre}</h2>
        <span id={p.idRendu} class="zivaro-apercu-rendu">
          {p.natif ? "Pages natives du PDF officiel" : "Aperçu A4 dessiné"}
        </span>
      </div>
      <button
        type="button"
        class="zivaro-bouton"
        data-testid="fermer-apercu"
        aria-label="Fermer le visualiseur documentaire"
        onClick={p.onFermer}
      >
        Fermer
      </button>
    </div>
  );
}
