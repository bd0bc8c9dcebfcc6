import { hoteActif } from "./choixHote";
import type { Orientation } from "./hote";
import type { ResultatOperation } from "./resultat";

// Prints a document: the Android container prints the PDF; everywhere else the
// print page `html` goes to the view's own print dialog. Never throws.
export function imprimerDocument(
  pdfBase64: string,
  html: string,
  nomTravail: string,
  orientation: Orientation = "portrait",
): Promise<ResultatOperation> {
  return hoteActif().imprimer(pdfBase64, html, nomTravail, orientation);
}
