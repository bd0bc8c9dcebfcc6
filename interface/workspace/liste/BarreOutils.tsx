/** The list's tools; folded behind "Outils" on phones, each tool folding the drawer when used. */
export function BarreOutils(p: {
  telephone: boolean;
  ouvert: boolean;
  reglages: number;
  alignement: boolean;
  onBasculer: () => void;
  onAlignement: () => void;
}) {
  const outils = (
    <div class="zivaro-liste-outils" data-testid="liste-outils">
      <button type="button" class="zivaro-bouton" aria-pressed={p.alignement} onClick={p.onAlignement}>
        {p.reglages > 0 ? `Alignement (${p.reglages})` : "Alignement"}
      </button>
    </div>
  );
  if (!p.telephone) return outils;
  return (
    <div>
      <button type="button" class="zivaro-bouton" aria-expanded={p.ouvert} onClick={p.onBasculer}>
        {p.ouvert ? "Outils ▴" : "Outils ▾"}
      </button>
      {p.ouvert && outils}
    </div>
  );
}
