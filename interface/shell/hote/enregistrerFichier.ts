import { base64VersOctets } from "./base64";
import { hoteBureau, hoteMobile, texteErreur } from "./hotes";
import { nomDossierApplication } from "./nomDossier";
import type { ResultatFichier } from "./resultat";
import { telecharger } from "./telechargement";

// Saves a document where the user will find it; never throws.
export async function enregistrerFichier(
  nomFichier: string,
  typeContenu: string,
  contenuBase64: string,
  ouvrirApres = false,
): Promise<ResultatFichier> {
  const bureau = hoteBureau();
  if (bureau) {
    try {
      const chemin = String(
        await bureau("enregistrer_fichier_local", {
          dossierApp: nomDossierApplication,
          nomFichier,
          contenuBase64,
          ouvrirApres,
        }),
      );
      return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
    } catch (e) {
      return { ok: false, message: `Échec d'enregistrement Windows : ${texteErreur(e)}` };
    }
  }

  const mobile = hoteMobile();
  if (mobile?.saveFile) {
    try {
      const chemin = String(
        (await mobile.saveFile(nomFichier, typeContenu, contenuBase64, nomDossierApplication, ouvrirApres)) ?? "",
      );
      return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
    } catch (e) {
      return { ok: false, message: `Échec d'enregistrement Android : ${texteErreur(e)}` };
    }
  }

  try {
    telecharger(nomFichier, typeContenu, base64VersOctets(contenuBase64));
    return { ok: true, chemin: nomFichier, message: `Fichier « ${nomFichier} » téléchargé.` };
  } catch (e) {
    return { ok: false, message: `Échec du téléchargement : ${texteErreur(e)}` };
  }
}
