/**
 * The preview's document actions: one run of each at a time, a busy state once a run lasts,
 * and the preview's own status line, which only the run that set it clears.
 */
import type { RefObject } from "preact";
import { useRef, useState } from "preact/hooks";
import { partagerFichier } from "../../hote";
import type { Orientation } from "../description";
import { formatA4 } from "../formatPage";
import type { PdfFait } from "./useRenduNatif";
import { texteErreur } from "../../core/erreurs";

export type Action = "imprimer" | "enregistrer" | "partager" | "externe";
type Appel = () => Promise<unknown> | void;

/** Below this a running action shows no busy state: it would only flicker. */
const DELAI_OCCUPE = 100;

export interface EntreesActions {
  /** Names the description: a PDF made for another one is not shared. */
  cle: string;
  titre: string;
  orientation: Orientation;
  genererPdf: (() => Promise<string>) | undefined;
  nomFichierPdf: string | undefined;
  pdfFait: RefObject<PdfFait | null>;
  onImprimer: Appel;
  onEnregistrer: Appel;
  onPartager: Appel | undefined;
  onOuvrirExterne: Appel | undefined;
}

export interface Actions {
  statut: string;
  occupe: (action: Action) => boolean;
  imprimer: () => void;
  enregistrer: () => void;
  /** Absent without a share action or a PDF to share. */
  partager?: () => void;
  externe?: () => void;
}

export function useActions(e: EntreesActions): Actions {
  const [statut, setStatut] = useState("");
  const [occupes, setOccupes] = useState<readonly Action[]>([]);
  const enCours = useRef(new Set<Action>());
  const jeton = useRef(0);

  const dire = (texte: string): number => {
    setStatut(texte);
    return ++jeton.current;
  };
  const remplacer = (n: number, texte: string) => {
    if (jeton.current === n) setStatut(texte);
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
  const executer = (action: Action, texte: string, appel: Appel | undefined) =>
    void lancer(action, async () => {
      const n = texte ? dire(texte) : null;
      try {
        await appel?.();
        if (n !== null) remplacer(n, "");
      } catch (erreur) {
        // The caller reports its own failures; one that escapes it is still said, not swallowed.
        if (n === null) dire(texteErreur(erreur));
        else remplacer(n, texteErreur(erreur));
      }
    });

  /** Without the caller's own share action: the PDF already made for this description, else a new one. */
  const partagerPdf = (fabriquer: () => Promise<string>) =>
    void lancer("partager", async () => {
      const n = dire("Préparation du partage PDF…");
      const cle = e.cle;
      let base64: string;
      try {
        const fait = e.pdfFait.current;
        base64 = fait && fait.cle === cle ? fait.base64 : await fabriquer();
      } catch {
        remplacer(n, "Partage PDF impossible.");
        return;
      }
      e.pdfFait.current = { cle, base64 };
      const resultat = await partagerFichier(
        e.nomFichierPdf || `document-zivaro-${e.orientation}.pdf`,
        "application/pdf",
        base64,
        e.titre,
      );
      remplacer(n, resultat.message);
    });

  const format = formatA4(e.orientation);
  const { onPartager, onOuvrirExterne, genererPdf } = e;
  return {
    statut,
    occupe: (action) => occupes.includes(action),
    imprimer: () => executer("imprimer", `Ouverture de la boîte d'impression ${format}…`, e.onImprimer),
    enregistrer: () => executer("enregistrer", `Enregistrement du PDF ${format}…`, e.onEnregistrer),
    ...(onPartager
      ? { partager: () => executer("partager", "", onPartager) }
      : genererPdf && { partager: () => partagerPdf(genererPdf) }),
    ...(onOuvrirExterne && { externe: () => executer("externe", "", onOuvrirExterne) }),
  };
}
