/** Makes a certificate or the diploma as a PDF and saves it, unopened; never throws. */
import { texteErreur } from "../../core/erreurs";
import type { DemandeTitre } from "../../core/formation/titres";
import { enregistrerFichier } from "../../hote";
import type { ResultatDocument } from "../description";
import { pdfEnBase64 } from "../ecrivainPdf";
import type { DefinitionPdf } from "../typesPdf";
import { nomFichierTitre } from "./contenuTitre";
import { definitionTitre, type ImagesTitre } from "./definitionTitre";
import { imagesTitreServies } from "./imagesTitre";

export interface ResultatTitrePdf extends ResultatDocument {
  /** Absent only when the images could not be loaded. */
  definition?: DefinitionPdf;
}

const ERREUR_PDF = "Erreur export PDF : ";

export async function genererTitrePdf(
  titre: DemandeTitre,
  images: () => Promise<ImagesTitre> = imagesTitreServies,
): Promise<ResultatTitrePdf> {
  let definition: DefinitionPdf;
  try {
    definition = definitionTitre(titre, await images());
  } catch (erreur) {
    return { ok: false, message: `${ERREUR_PDF}images du titre indisponibles (${texteErreur(erreur)})` };
  }
  let base64: string;
  try {
    base64 = await pdfEnBase64(definition);
  } catch (erreur) {
    return { ok: false, message: `${ERREUR_PDF}${texteErreur(erreur)}`, definition };
  }
  const resultat = await enregistrerFichier(nomFichierTitre(titre), "application/pdf", base64, false);
  return { ...resultat, definition };
}
