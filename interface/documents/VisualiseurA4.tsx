/**
 * The on-screen A4 preview: the document page by page, with zoom, orientation and
 * the document actions. On Android the platform's own rendering of the real PDF
 * replaces the drawn sheet when it succeeds.
 */
import "../assets/styles/apercu.css";
import { useId, useMemo, useRef, useState } from "preact/hooks";
import { usePiegeFocus } from "../ui/piegeFocus";
import { BarreActions } from "./apercu/BarreActions";
import { BarreHaut } from "./apercu/BarreHaut";
import { BarrePages } from "./apercu/BarrePages";
import { BarreZoom } from "./apercu/BarreZoom";
import { nombrePages } from "./apercu/pagination";
import { Scene } from "./apercu/Scene";
import { useActions } from "./apercu/useActions";
import { useEchapPartout } from "./apercu/useEchapPartout";
import { useHauteurContenu } from "./apercu/useHauteurContenu";
import { usePages } from "./apercu/usePages";
import { MESSAGE_RENDU, useRenduNatif } from "./apercu/useRenduNatif";
import { useZoom } from "./apercu/useZoom";
import { TAILLES_FEUILLE } from "./apercu/zoom";
import type { DescriptionDocument, Orientation } from "./description";
import { SelecteurOrientation } from "./SelecteurOrientation";

export interface PropsVisualiseurA4 {
  description: DescriptionDocument;
  /** The PDF of the same description as base64; rejects on failure. */
  genererPdf?: () => Promise<string>;
  /** Module id + "-" + orientation + ".pdf". */
  nomFichierPdf?: string;
  /** The caller's current status message. */
  message?: string;
  onOrientation: (o: Orientation) => void;
  onImprimer: () => Promise<unknown> | void;
  onEnregistrer: () => Promise<unknown> | void;
  onOuvrirExterne?: () => Promise<unknown> | void;
  onPartager?: () => Promise<unknown> | void;
  onFermer: () => void;
}

export function VisualiseurA4(p: PropsVisualiseurA4) {
  const d = p.description;
  const orientation: Orientation = d.orientation ?? "portrait";
  const feuille = TAILLES_FEUILLE[orientation];
  // What makes "the same description" for the rendered pages and the PDF kept for sharing.
  const cle = useMemo(() => JSON.stringify(d), [d]);
  // Another orientation or title is another document: it opens on page 1, fitted to the width.
  const cleDocument = `${orientation}\n${d.titre}`;

  const boite = useRef<HTMLDivElement>(null);
  const idRendu = useId();
  const auClavier = usePiegeFocus(boite, p.onFermer);
  useEchapPartout(boite, p.onFermer);
  const [pleinEcran, setPleinEcran] = useState(false);

  const rendu = useRenduNatif(cle, orientation, p.genererPdf);
  const total = rendu.pages ? rendu.pages.length : nombrePages(d.lignes.length, orientation);
  const pages = usePages(cleDocument, total);
  const srcNatif = rendu.pages?.[pages.index];
  const contenu = useHauteurContenu(feuille, srcNatif);
  const zoom = useZoom(cleDocument, feuille.largeur, contenu.hauteur);
  const actions = useActions({
    cle,
    titre: d.titre,
    orientation,
    genererPdf: p.genererPdf,
    nomFichierPdf: p.nomFichierPdf,
    pdfFait: rendu.pdfFait,
    onImprimer: p.onImprimer,
    onEnregistrer: p.onEnregistrer,
    onPartager: p.onPartager,
    onOuvrirExterne: p.onOuvrirExterne,
  });

  return (
    <div
      class={pleinEcran ? "zivaro-voile zivaro-apercu-voile zivaro-apercu-plein" : "zivaro-voile zivaro-apercu-voile"}
    >
      <div
        ref={boite}
        class="zivaro-apercu"
        role="dialog"
        aria-modal="true"
        aria-label={`Visualiseur PDF A4 : ${d.titre}`}
        aria-describedby={idRendu}
        tabIndex={-1}
        onKeyDown={auClavier}
        data-testid="visualiseur-a4-interne"
        data-rendu={srcNatif ? "natif" : "dessin"}
      >
        <BarreHaut titre={d.titre} natif={srcNatif !== undefined} idRendu={idRendu} onFermer={p.onFermer} />
        <div class="zivaro-apercu-outils">
          <SelecteurOrientation
            barre
            prefixe="orientation-apercu"
            orientation={orientation}
            onChange={(o) => {
              if (o !== orientation) p.onOrientation(o);
            }}
          />
          <BarreZoom zoom={zoom} pleinEcran={pleinEcran} basculerPleinEcran={() => setPleinEcran((v) => !v)} />
          <BarrePages pages={pages} />
        </div>
        <Scene description={d} feuille={feuille} srcNatif={srcNatif} contenu={contenu} pages={pages} zoom={zoom} />
        <BarreActions actions={actions} statut={actions.statut || p.message || (rendu.enCours ? MESSAGE_RENDU : "")} />
      </div>
    </div>
  );
}
