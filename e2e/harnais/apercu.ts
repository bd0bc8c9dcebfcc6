// Mounts the real A4 preview behind an opener button, with a description chosen by the
// test. Each action the preview calls is recorded and stays pending until the test
// settles it, so a running action can be seen. Preact is the interface's own copy.
import { h, render } from "../../interface/node_modules/preact";
import "../../interface/assets/styles/principal.css";
import type { DescriptionDocument, Orientation } from "../../interface/documents/description";
import { VisualiseurA4 } from "../../interface/documents/VisualiseurA4";
import { texteVersBase64 } from "../../interface/hote";

export interface OptionsApercu {
  description: DescriptionDocument;
  message?: string;
  /** `genererPdf` given and succeeding, given and failing, or not given. */
  pdf?: "ok" | "echec" | "aucun";
  nomFichierPdf?: string;
  /** Whether the caller gives its own share and open-outside actions. */
  partage?: boolean;
  externe?: boolean;
}

/** The PDF that `genererPdf` hands over: small, but a file a viewer would recognise. */
export const PDF_FACTICE = "%PDF-1.4\n% aperçu de test\n%%EOF\n";

type Reglement = { resoudre: () => void; rejeter: (e: Error) => void };

const parametres = new URLSearchParams(location.search);
document.documentElement.dataset.theme = parametres.get("theme") === "sombre" ? "sombre" : "clair";

const racine = document.getElementById("root")!;
let options: OptionsApercu | null = null;
let ouvert = false;
const appels: string[] = [];
const enAttente = new Map<string, Reglement>();

function action(nom: string): () => Promise<void> {
  return () => {
    appels.push(nom);
    return new Promise<void>((resoudre, rejeter) => enAttente.set(nom, { resoudre, rejeter }));
  };
}

function afficher(): void {
  const o = options;
  if (!o) return;
  render(
    h("main", { class: "harnais-apercu" }, [
      h(
        "button",
        { type: "button", class: "zivaro-bouton", onClick: () => ((ouvert = true), afficher()) },
        "Ouvrir l'aperçu",
      ),
      ouvert &&
        h(VisualiseurA4, {
          description: o.description,
          message: o.message,
          nomFichierPdf: o.nomFichierPdf,
          genererPdf:
            o.pdf === "aucun"
              ? undefined
              : async () => {
                  appels.push("genererPdf");
                  if (o.pdf === "echec") throw new Error("Police introuvable");
                  return texteVersBase64(PDF_FACTICE);
                },
          onOrientation: (orientation: Orientation) => {
            appels.push(`orientation:${orientation}`);
            o.description = { ...o.description, orientation };
            afficher();
          },
          onImprimer: action("imprimer"),
          onEnregistrer: action("enregistrer"),
          onPartager: o.partage ? action("partager") : undefined,
          onOuvrirExterne: o.externe ? action("externe") : undefined,
          onFermer: () => {
            appels.push("fermer");
            ouvert = false;
            afficher();
          },
        }),
    ]),
    racine,
  );
}

export const apiApercu = {
  /** Shows the opener; the test clicks it, so that focus has somewhere to come back to. */
  preparer(nouvelles: OptionsApercu): void {
    options = { ...nouvelles };
    ouvert = false;
    appels.length = 0;
    enAttente.clear();
    afficher();
  },
  appels: (): string[] => [...appels],
  /** Ends the pending call of an action, with a failure when a message is given. */
  regler(nom: string, echec?: string): void {
    const reglement = enAttente.get(nom);
    enAttente.delete(nom);
    if (echec === undefined) reglement?.resoudre();
    else reglement?.rejeter(new Error(echec));
  },
  message(texte: string): void {
    if (options) options.message = texte;
    afficher();
  },
};

export type ApiApercu = typeof apiApercu;

declare global {
  interface Window {
    zivaroApercu: ApiApercu;
  }
}

window.zivaroApercu = apiApercu;
document.body.dataset.pret = "oui";
