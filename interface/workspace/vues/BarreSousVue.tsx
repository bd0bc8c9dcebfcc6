/** The way back from the form or the sheet: a bar with the view's title on phones, one button elsewhere. */
export function BarreSousVue(p: { telephone: boolean; titre: string; fiche: boolean; onFermer: () => void }) {
  if (!p.telephone) {
    return (
      <button type="button" class="zivaro-bouton zivaro-retour-liste" onClick={p.onFermer}>
        Retour à la liste
      </button>
    );
  }
  return (
    <div class="zivaro-sous-vue-barre">
      <button type="button" class="zivaro-bouton" onClick={p.onFermer}>
        Retour
      </button>
      <strong>{p.titre}</strong>
      <button type="button" class="zivaro-bouton" onClick={p.onFermer}>
        {p.fiche ? "Fermer" : "Annuler"}
      </button>
    </div>
  );
}
