/** The list's tools; folded behind "Outils" on phones, each tool folding the drawer when used. */
import type { Orientation } from "../../documents/description";
import { SelecteurOrientation } from "../../documents/SelecteurOrientation";

export function BarreOutils(p: {
  telephone: boolean;
  ouvert: boolean;
  reglages: number;
  alignement: boolean;
  orientation: Orientation;
  /** Whether there are rows to preview. */
  lignes: boolean;
  /** The document action running now, whose button waits. */
  occupe: string | null;
  onBasculer: () => void;
  onAlignement: () => void;
  onOrientation: (orientation: Orientation) => void;
  onApercu: () => void;
  onFicheVierge: () => void;
}) {
  const outils = (
    <div class="zivaro-liste-outils" data-testid="liste-outils">
      <SelecteurOrientation
        orientation={p.orientation}
        type="liste"
        compact
        prefixe="orientation-liste"
        onChange={p.onOrientation}
      />
      <button type="button" class="zivaro-bouton" aria-pressed={p.alignement} onClick={p.onAlignement}>
        {p.reglages > 0 ? `Alignement (${p.reglages})` : "Alignement"}
      </button>
      <button type="button" class="zivaro-bouton" disabled={!p.lignes} onClick={p.onApercu}>
        Aperçu
      </button>
      <button
        type="button"
        class="zivaro-bouton"
        disabled={p.occupe !== null}
        aria-busy={p.occupe === "vierge"}
        onClick={p.onFicheVierge}
      >
        Fiche vierge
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
