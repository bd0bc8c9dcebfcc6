/** Stands in for the rows left unrendered above or below those on screen, so the table keeps its height. */
export function LigneEspaceur({ colonnes, lignes, hauteur }: { colonnes: number; lignes: number; hauteur: number }) {
  if (lignes <= 0) return null;
  return (
    <tr aria-hidden="true" class="zivaro-espaceur">
      <td colSpan={colonnes} style={{ height: `${lignes * hauteur}px` }} />
    </tr>
  );
}
