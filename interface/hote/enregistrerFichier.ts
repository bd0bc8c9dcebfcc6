import { hoteActif } from "./choixHote";
import type { ResultatFichier } from "./resultat";

// Saves a document where the user will find it; never throws.
export function enregistrerFichier(
  nomFichier: string,
  typeContenu: string,
  contenuBase64: string,
  ouvrirApres = false,
): Promise<ResultatFichier> {
  return hoteActif().enregistrer(nomFichier, typeContenu, contenuBase64, ouvrirApres);
}
