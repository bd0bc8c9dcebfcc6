/** The list's tools; folded behind "Outils" on phones, each tool folding the drawer when used. */
import { useRef } from "preact/hooks";
import type { Orientation } from "../../documents/description";
import { SelecteurOrientation } from "../../documents/SelecteurOrientation";
import { useFocusRepli } from "../../ui/useFocusRepli";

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
  peutEcrire: boolean;
  /** The CSV action running now. */
  csv: string | null;
  onExporterCsv: () => void;
  onImporterCsv: (fichier: File) => void;
  onBasculer: () => void;
  onAlignement: () => void;
  onOrientation: (orientation: Orientation) => void;
  onApercu: () => void;
  onFicheVierge: () => void;
}) {
  const fichier = useRef<HTMLInputElement>(null);
  const bascule = useRef<HTMLButtonElement>(null);
  useFocusRepli(p.ouvert, bascule);
  const outils = (
    <div class="zivaro-liste-outils" data-testid="liste-outils">
      {p.peutEcrire && (
        <>
          <button
            type="button"
            class="zivaro-bouton"
            disabled={p.csv !== null}
            aria-busy={p.csv === "import"}
            onClick={() => fichier.current?.click()}
          >
            Importer CSV
          </button>
          <input
            ref={fichier}
            type="file"
            accept=".csv,text/csv"
            hidden
            data-testid="import-csv"
            onChange={(ev) => {
              const choisi = ev.currentTarget.files?.[0];
              // Reset so that choosing the same file again is a new choice.
              ev.currentTarget.value = "";
              if (choisi) p.onImporterCsv(choisi);
            }}
          />
        </>
      )}
      <button
        type="button"
        class="zivaro-bouton"
        disabled={!p.lignes || p.csv !== null}
        aria-busy={p.csv === "export"}
        onClick={p.onExporterCsv}
      >
        CSV
      </button>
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
      <button ref={bascule} type="button" class="zivaro-bouton" aria-expanded={p.ouvert} onClick={p.onBasculer}>
        {p.ouvert ? "Outils ▴" : "Outils ▾"}
      </button>
      {p.ouvert && outils}
    </div>
  );
}
