import { texteErreur } from "../core/erreurs";
import { base64VersOctets } from "./base64";
import { imprimerParCadre } from "./cadreImpression";
import type { Hote } from "./hote";
import { telecharger } from "./telechargement";

// A plain browser: downloads, the page's own print dialog and a new tab. The
// last route of every operation.
export const hoteNavigateur: Hote = {
  async enregistrer(nomFichier, typeContenu, contenuBase64) {
    try {
      telecharger(nomFichier, typeContenu, base64VersOctets(contenuBase64));
      return { ok: true, chemin: nomFichier, message: `Fichier « ${nomFichier} » téléchargé.` };
    } catch (e) {
      return { ok: false, message: `Échec du téléchargement : ${texteErreur(e)}` };
    }
  },

  // The PDF is not used: the print page goes to the view's print dialog.
  async imprimer(_fournirPdf, html) {
    return imprimerParCadre(html);
  },

  async ouvrirLien(url) {
    try {
      window.open(url, "_blank", "noopener,noreferrer");
    } catch {
      // The link is in the result; the screen can still show it.
    }
  },
};
