import { enregistrerFichier } from "./enregistrerFichier";
import { hoteMobile, texteErreur } from "./hotes";
import { nomDossierApplication } from "./nomDossier";
import type { ResultatOperation } from "./resultat";

// Shares a document through Android's share sheet, or saves it for the user to
// share by hand. Never throws.
export async function partagerFichier(
  nomFichier: string,
  typeContenu: string,
  contenuBase64: string,
  titre = "",
): Promise<ResultatOperation> {
  const mobile = hoteMobile();
  if (mobile?.shareFile) {
    try {
      await mobile.shareFile(nomFichier, typeContenu, contenuBase64, titre || nomFichier, nomDossierApplication);
      return { ok: true, message: "Fenêtre de partage Android ouverte." };
    } catch (e) {
      return { ok: false, message: `Partage Android impossible : ${texteErreur(e)}` };
    }
  }
  const enregistre = await enregistrerFichier(nomFichier, typeContenu, contenuBase64, false);
  if (!enregistre.ok) return { ok: false, message: enregistre.message };
  return { ok: true, message: `Fichier prêt à partager : ${enregistre.chemin || nomFichier}` };
}
