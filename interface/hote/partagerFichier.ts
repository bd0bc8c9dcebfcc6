import { hoteActif } from "./choixHote";
import type { ResultatOperation } from "./resultat";

// Shares a document through the system's share sheet, or saves it for the user
// to share by hand. Never throws.
export async function partagerFichier(
  nomFichier: string,
  typeContenu: string,
  contenuBase64: string,
  titre = "",
): Promise<ResultatOperation> {
  const hote = hoteActif();
  if (hote.partager) return hote.partager(nomFichier, typeContenu, contenuBase64, titre);
  const enregistre = await hote.enregistrer(nomFichier, typeContenu, contenuBase64, false);
  if (!enregistre.ok) return { ok: false, message: enregistre.message };
  return { ok: true, message: `Fichier prêt à partager : ${enregistre.chemin || nomFichier}` };
}
