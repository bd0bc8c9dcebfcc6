/**
 * The on-screen A4 preview: the document page by page, with zoom, orientation and
 * the document actions. On Android the platform's own rendering of the real PDF
 * replaces the drawn sheet when it succeeds.
 */
import "../assets/styles/apercu.css";
import { useEffect, useId, useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import { partagerFichier, rendPagesPdf, rendrePagesPdf } from "../hote";
import { usePiegeFocus } from "../ui/piegeFocus";
import { FeuilleA4 } from "./apercu/FeuilleA4";
import { nombrePages, pageApercu } from "./apercu/pagination";
import { sensA4 } from "./formatPage";
import {
  TAILLES_FEUILLE,
  ajustementRetenu,
  hauteurDessinee,
  hauteurImage,
  tailleCadre,
  texteZoom,
  zoomAjuste,
  zoomPas,
  type Dimensions,
  type ModeZoom,
} from "./apercu/zoom";
import type { DescriptionDocument, Orientation } from "./description";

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

type Action = "imprimer" | "enregistrer" | "partager" | "externe";

/** The platform draws pages no wider than this; wider would only cost memory. */
const LARGEUR_RENDU: Readonly<Record<Orientation, number>> = { portrait: 1200, landscape: 1400 };
const MESSAGE_RENDU = "Rendu interne du PDF officiel en cours…";
/** Below this a running action shows no busy state: it would only flicker. */
const DELAI_OCCUPE = 100;

const ORIENTATIONS: readonly { valeur: Orientation; libelle: string; testId: string }[] = [
  { valeur: "portrait", libelle: "Portrait", testId: "orientation-apercu-portrait" },
  { valeur: "landscape", libelle: "Paysage", testId: "orientation-apercu-landscape" },
];

function texteErreur(erreur: unknown): string {
  return erreur instanceof Error ? erreur.message : String(erreur);
}

interface Zoom {
  mode: ModeZoom;
  /** Null until the stage has been measured once. */
  valeur: number | null;
}

interface RenduNatif {
  cle: string;
  pages: string[];
}

export function VisualiseurA4(p: PropsVisualiseurA4) {
  const d = p.description;
  const orientation: Orientation = d.orientation ?? "portrait";
  const feuille = TAILLES_FEUILLE[orientation];
  // What makes "the same description" for the rendered pages and the PDF kept for sharing.
  const cle = useMemo(() => JSON.stringify(d), [d]);
  const cleCourante = useRef(cle);
  cleCourante.current = cle;

  const boite = useRef<HTMLDivElement>(null);
  const scene = useRef<HTMLDivElement>(null);
  const defilement = useRef<HTMLDivElement>(null);
  const refFeuille = useRef<HTMLElement>(null);
  const radios = useRef<(HTMLButtonElement | null)[]>([]);
  const boutonPrec = useRef<HTMLButtonElement>(null);
  const boutonSuiv = useRef<HTMLButtonElement>(null);
  const idRendu = useId();
  const auClavier = usePiegeFocus(boite, p.onFermer);

  const [indexPage, setIndexPage] = useState(0);
  const [zoom, setZoom] = useState<Zoom>({ mode: "largeur", valeur: null });
  const [pleinEcran, setPleinEcran] = useState(false);
  const [tailleScene, setTailleScene] = useState<Dimensions | null>(null);
  const [hauteurMesuree, setHauteurMesuree] = useState(0);
  const [image, setImage] = useState<{ src: string; taille: Dimensions } | null>(null);
  const [statutPropre, setStatutPropre] = useState("");
  const [occupes, setOccupes] = useState<readonly Action[]>([]);
  const [natif, setNatif] = useState<RenduNatif | null>(null);
  const [renduEnCours, setRenduEnCours] = useState(false);

  const pdfFait = useRef<{ cle: string; base64: string } | null>(null);
  const generer = useRef(p.genererPdf);
  generer.current = p.genererPdf;
  const fermer = useRef(p.onFermer);
  fermer.current = p.onFermer;

  // Pages of an older description are never shown, even while the new ones are made.
  const pagesNatives = natif && natif.cle === cle ? natif.pages : null;
  const total = pagesNatives ? pagesNatives.length : nombrePages(d.lignes.length, orientation);
  const index = Math.min(indexPage, total - 1);
  const page = pageApercu(d, index);
  const srcNatif = pagesNatives?.[index];

  const hauteurContenu = srcNatif
    ? image && image.src === srcNatif
      ? hauteurImage(feuille, image.taille)
      : feuille.hauteur
    : hauteurDessinee(hauteurMesuree, feuille.hauteur);

  // Native rendering, remade for every new description; any failure leaves the drawn sheet.
  useEffect(() => {
    const fabriquer = generer.current;
    if (!fabriquer || !rendPagesPdf()) {
      setRenduEnCours(false);
      return;
    }
    let actuel = true;
    setRenduEnCours(true);
    void (async () => {
      try {
        const base64 = await fabriquer();
        if (!actuel) return;
        pdfFait.current = { cle, base64 };
        const pages = await rendrePagesPdf(base64, LARGEUR_RENDU[orientation]);
        if (actuel && pages) setNatif({ cle, pages });
      } catch {
        // Silent on purpose: the drawn sheet is already on screen.
      } finally {
        if (actuel) setRenduEnCours(false);
      }
    })();
    return () => {
      actuel = false;
    };
  }, [cle]);

  // Another orientation or title is another document: back to its first page, fitted to the width.
  const premierAffichage = useRef(true);
  useLayoutEffect(() => {
    if (premierAffichage.current) {
      premierAffichage.current = false;
      return;
    }
    setIndexPage(0);
    setZoom((z) => ({ mode: "largeur", valeur: z.valeur }));
  }, [orientation, d.titre]);

  // The stage's size, followed through its own resizing and the window's.
  useLayoutEffect(() => {
    const element = scene.current;
    if (!element) return;
    const mesurer = () => {
      const { width, height } = element.getBoundingClientRect();
      setTailleScene((t) =>
        t && t.largeur === width && t.hauteur === height ? t : { largeur: width, hauteur: height },
      );
    };
    mesurer();
    const observateur = typeof ResizeObserver === "function" ? new ResizeObserver(mesurer) : null;
    observateur?.observe(element);
    window.addEventListener("resize", mesurer);
    return () => {
      observateur?.disconnect();
      window.removeEventListener("resize", mesurer);
    };
  }, []);

  // The drawn sheet's real height: long cells can make it taller than A4.
  useLayoutEffect(() => {
    const element = refFeuille.current;
    if (!element) return;
    const hauteur = element.offsetHeight;
    if (hauteur !== hauteurMesuree) setHauteurMesuree(hauteur);
  });

  useLayoutEffect(() => {
    if (!tailleScene || zoom.mode === "manuel") return;
    const calcule = zoomAjuste(zoom.mode, tailleScene, feuille.largeur, hauteurContenu);
    if (zoom.valeur === null || ajustementRetenu(zoom.valeur, calcule)) setZoom({ mode: zoom.mode, valeur: calcule });
  }, [tailleScene, zoom, feuille.largeur, hauteurContenu]);

  useLayoutEffect(() => {
    defilement.current?.scrollTo?.({ top: 0, left: 0 });
  }, [index, orientation]);

  // Escape from wherever focus fell (a click on the page's background, say) still closes.
  useEffect(() => {
    const surTouche = (e: KeyboardEvent) => {
      if (e.key !== "Escape" || e.defaultPrevented) return;
      if (boite.current && e.target instanceof Node && boite.current.contains(e.target)) return;
      fermer.current();
    };
    document.addEventListener("keydown", surTouche);
    return () => document.removeEventListener("keydown", surTouche);
  }, []);

  // Actions: one run of each at a time; the status is cleared only by the run that set it.
  const enCours = useRef(new Set<Action>());
  const jeton = useRef(0);
  const dire = (texte: string): number => {
    setStatutPropre(texte);
    return ++jeton.current;
  };
  const remplacer = (n: number, texte: string) => {
    if (jeton.current === n) setStatutPropre(texte);
  };

  const lancer = async (action: Action, travail: () => Promise<void>) => {
    if (enCours.current.has(action)) return;
    enCours.current.add(action);
    const minuterie = setTimeout(() => setOccupes((o) => [...o, action]), DELAI_OCCUPE);
    try {
      await travail();
    } finally {
      clearTimeout(minuterie);
      enCours.current.delete(action);
      setOccupes((o) => o.filter((a) => a !== action));
    }
  };

  /** Runs a caller's action under a status that its end clears, or replaces with its failure. */
  const executer = (action: Action, statut: string, fonction: (() => Promise<unknown> | void) | undefined) =>
    lancer(action, async () => {
      const n = statut ? dire(statut) : null;
      try {
        await fonction?.();
        if (n !== null) remplacer(n, "");
      } catch (e) {
        // The caller reports its own failures; one that escapes it is still said, not swallowed.
        if (n === null) dire(texteErreur(e));
        else remplacer(n, texteErreur(e));
      }
    });

  const partager = () => {
    if (p.onPartager) return executer("partager", "", p.onPartager);
    const fabriquer = p.genererPdf;
    if (!fabriquer) return;
    return lancer("partager", async () => {
      const n = dire("Préparation du partage PDF…");
      const cleDemandee = cleCourante.current;
      let base64: string;
      try {
        const fait = pdfFait.current;
        base64 = fait && fait.cle === cleDemandee ? fait.base64 : await fabriquer();
      } catch {
        remplacer(n, "Partage PDF impossible.");
        return;
      }
      pdfFait.current = { cle: cleDemandee, base64 };
      const resultat = await partagerFichier(
        p.nomFichierPdf || `document-zivaro-${orientation}.pdf`,
        "application/pdf",
        base64,
        d.titre,
      );
      remplacer(n, resultat.message);
    });
  };

  const ajuster = (mode: Exclude<ModeZoom, "manuel">) => {
    const valeur = tailleScene ? zoomAjuste(mode, tailleScene, feuille.largeur, hauteurContenu) : zoom.valeur;
    setZoom({ mode, valeur });
  };
  const pas = (sens: 1 | -1) => setZoom({ mode: "manuel", valeur: zoomPas(zoom.valeur ?? 1, sens) });

  // A button that becomes disabled under the finger or the keyboard would drop focus out of
  // the dialog: focus goes to the other one once the new page is shown and it is enabled.
  const focusApres = useRef<HTMLButtonElement | null>(null);
  const allerPage = (cible: number) => {
    const n = Math.min(total - 1, Math.max(0, cible));
    setIndexPage(n);
    focusApres.current = n === 0 ? boutonSuiv.current : n === total - 1 ? boutonPrec.current : null;
  };
  useLayoutEffect(() => {
    const bouton = focusApres.current;
    if (bouton && !bouton.disabled && document.activeElement !== bouton) bouton.focus();
    focusApres.current = null;
  });

  const choisirOrientation = (o: Orientation) => {
    if (o !== orientation) p.onOrientation(o);
  };
  const surToucheOrientation = (e: KeyboardEvent) => {
    const rang = ORIENTATIONS.findIndex((o) => o.valeur === orientation);
    const cibles: Record<string, number> = {
      ArrowLeft: rang - 1,
      ArrowUp: rang - 1,
      ArrowRight: rang + 1,
      ArrowDown: rang + 1,
      Home: 0,
      End: ORIENTATIONS.length - 1,
    };
    const cible = cibles[e.key];
    if (cible === undefined) return;
    e.preventDefault();
    const n = (cible + ORIENTATIONS.length) % ORIENTATIONS.length;
    radios.current[n]?.focus();
    choisirOrientation(ORIENTATIONS[n]!.valeur);
  };

  const valeurZoom = zoom.valeur ?? 1;
  const cadre = tailleCadre(feuille.largeur, hauteurContenu, valeurZoom);
  const sens = sensA4(orientation);
  const statut = statutPropre || p.message || (renduEnCours ? MESSAGE_RENDU : "");
  const occupe = (action: Action) => occupes.includes(action);
  const attributsAction = (action: Action) => ({
    "aria-busy": occupe(action) ? ("true" as const) : undefined,
    "aria-disabled": occupe(action) ? ("true" as const) : undefined,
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
            <h2 class="zivaro-apercu-titre">{d.titre}</h2>
            <span id={idRendu} class="zivaro-apercu-rendu">
              {srcNatif ? "Pages natives du PDF officiel" : "Aperçu A4 dessiné"}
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

        <div class="zivaro-apercu-outils">
          <div
            class="zivaro-apercu-groupe zivaro-apercu-orientation"
            role="radiogroup"
            aria-label="Orientation A4"
            onKeyDown={surToucheOrientation}
          >
            {ORIENTATIONS.map((o, i) => {
              const choisi = o.valeur === orientation;
              return (
                <button
                  key={o.valeur}
                  ref={(el) => {
                    radios.current[i] = el;
                  }}
                  type="button"
                  role="radio"
                  aria-checked={choisi}
                  tabIndex={choisi ? 0 : -1}
                  class={choisi ? "zivaro-bouton zivaro-bouton-primaire" : "zivaro-bouton"}
                  data-testid={o.testId}
                  onClick={() => choisirOrientation(o.valeur)}
                >
                  {o.libelle}
                </button>
              );
            })}
          </div>

          <div class="zivaro-apercu-groupe zivaro-apercu-zoom" role="group" aria-label="Zoom">
            <button
              type="button"
              class="zivaro-bouton zivaro-apercu-carre"
              data-testid="doc-zoom-moins"
              aria-label="Zoom arrière"
              onClick={() => pas(-1)}
            >
              −
            </button>
            <span class="zivaro-apercu-pct" data-testid="doc-zoom-pct">
              {texteZoom(valeurZoom)}
            </span>
            <button
              type="button"
              class="zivaro-bouton zivaro-apercu-carre"
              data-testid="doc-zoom-plus"
              aria-label="Zoom avant"
              onClick={() => pas(1)}
            >
              +
            </button>
            <button
              type="button"
              class="zivaro-bouton"
              data-testid="doc-zoom-fit"
              aria-pressed={zoom.mode === "largeur"}
              onClick={() => ajuster("largeur")}
            >
              Largeur
            </button>
            <button
              type="button"
              class="zivaro-bouton"
              data-testid="doc-zoom-page"
              aria-pressed={zoom.mode === "page"}
              onClick={() => ajuster("page")}
            >
              Page
            </button>
            <button
              type="button"
              class="zivaro-bouton zivaro-apercu-bascule"
              data-testid="doc-plein-ecran"
              aria-pressed={pleinEcran}
              onClick={() => setPleinEcran((v) => !v)}
            >
              {pleinEcran ? "Réduire" : "Plein écran"}
            </button>
          </div>

          <div class="zivaro-apercu-groupe zivaro-apercu-pages" role="group" aria-label="Pages">
            <button
              ref={boutonPrec}
              type="button"
              class="zivaro-bouton"
              data-testid="doc-page-prec"
              disabled={index === 0}
              onClick={() => allerPage(index - 1)}
            >
              Préc.
            </button>
            <span class="zivaro-apercu-page-ind" data-testid="doc-page-ind">
              Page {index + 1} / {total}
            </span>
            <button
              ref={boutonSuiv}
              type="button"
              class="zivaro-bouton"
              data-testid="doc-page-suiv"
              disabled={index === total - 1}
              onClick={() => allerPage(index + 1)}
            >
              Suiv.
            </button>
          </div>
        </div>

        <div ref={scene} class="zivaro-apercu-scene" data-testid="doc-scene">
          <div
            ref={defilement}
            class="zivaro-apercu-defilement"
            tabIndex={0}
            role="region"
            aria-label={`Page ${index + 1} sur ${total}`}
          >
            <div
              class="zivaro-apercu-cadre"
              style={{ width: `${cadre.largeur}px`, height: `${cadre.hauteur}px` }}
              data-testid="doc-cadre"
            >
              <div class="zivaro-apercu-echelle" style={{ transform: `scale(${valeurZoom})` }}>
                {srcNatif ? (
                  <img
                    class="zivaro-apercu-page-native"
                    src={srcNatif}
                    width={feuille.largeur}
                    alt={`Page ${index + 1} du PDF`}
                    data-testid="apercu-page-native"
                    onLoad={(e) => {
                      const img = e.currentTarget;
                      setImage({ src: srcNatif, taille: { largeur: img.naturalWidth, hauteur: img.naturalHeight } });
                    }}
                  />
                ) : (
                  <FeuilleA4 description={d} page={page} refFeuille={refFeuille} />
                )}
              </div>
            </div>
          </div>
        </div>

        <div class="zivaro-apercu-actions">
          <p class="zivaro-apercu-statut" role="status" aria-live="polite" data-testid="apercu-statut">
            {statut}
          </p>
          <div class="zivaro-apercu-boutons">
            <button
              type="button"
              class="zivaro-bouton"
              data-testid="apercu-imprimer"
              {...attributsAction("imprimer")}
              onClick={() => executer("imprimer", `Ouverture de la boîte d'impression A4 ${sens}…`, p.onImprimer)}
            >
              Imprimer
            </button>
            <button
              type="button"
              class="zivaro-bouton zivaro-bouton-primaire"
              data-testid="apercu-telecharger-pdf"
              {...attributsAction("enregistrer")}
              onClick={() => executer("enregistrer", `Enregistrement du PDF A4 ${sens}…`, p.onEnregistrer)}
            >
              Enregistrer PDF
            </button>
            {(p.onPartager || p.genererPdf) && (
              <button
                type="button"
                class="zivaro-bouton"
                data-testid="apercu-partager"
                {...attributsAction("partager")}
                onClick={partager}
              >
                Partager
              </button>
            )}
            {p.onOuvrirExterne && (
              <button
                type="button"
                class="zivaro-bouton"
                data-testid="apercu-ouvrir-externe"
                title="Ouvrir dans une application PDF externe (facultatif)"
                {...attributsAction("externe")}
                onClick={() => executer("externe", "", p.onOuvrirExterne)}
              >
                Externe
              </button>
            )}
          </div>
        </div>
      </div>
    </div>
  );
}
