import { texteErreur } from "../core/erreurs";
import type { Hote } from "./hote";
import type { InvokeHote } from "./hotes";
import { nomDossierApplication } from "./nomDossier";
import { fichierEnregistre } from "./resultat";

// The desktop host: saving, printing and opening links through its commands. The
// host prints the print page in a view of its own, on A4 in the document's
// orientation (and into a file for unattended runs). No share sheet.
export function creerHoteBureau(invoke: InvokeHote, repli: Hote): Hote {
  return {
    async enregistrer(nomFichier, _typeContenu, contenuBase64, ouvrirApres) {
      try {
        const chemin = await invoke("enregistrer_fichier_local", {
          dossierApp: nomDossierApplication,
          nomFichier,
          contenuBase64,
          ouvrirApres,
        });
        return fichierEnregistre(String(chemin));
      } catch (e) {
        return { ok: false, message: `Échec d'enregistrement Windows : ${texteErreur(e)}` };
      }
    },
    async imprimer(fournirPdf, html, nomTravail, orientation) {
      try {
        await invoke("imprimer_page_html", { html, nomTravail, orientation });
        return { ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." };
      } catch {
        // An older host without the command: the page's own route.
        return repli.imprimer(fournirPdf, html, nomTravail, orientation);
      }
    },
    partager: repli.partager,
    rendrePages: repli.rendrePages,
    async ouvrirLien(url) {
      try {
        await invoke("ouvrir_url_externe", { url });
      } catch {
        await repli.ouvrirLien(url);
      }
    },
  };
}
