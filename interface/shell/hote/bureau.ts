import type { Hote } from "./hote";
import { texteErreur, type InvokeHote } from "./hotes";
import { nomDossierApplication } from "./nomDossier";
import { fichierEnregistre } from "./resultat";

// The desktop host: saving and opening links through its commands. The web view
// prints the page itself and has no share sheet, so those go to `repli`.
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
    imprimer: repli.imprimer,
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
