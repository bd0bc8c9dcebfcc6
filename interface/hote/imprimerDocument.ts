import { hoteActif } from "./choixHote";
import type { Orientation } from "./hote";
import type { ResultatOperation } from "./resultat";

// Prints a document: the Android container prints the PDF; everywhere else the
// print page `html` goes to the view's own print dialog, and the PDF is never
// made. Rejects only when the PDF a route needs cannot be made.
export function imprimerDocument(
  fournirPdf: () => Promise<string>,
  html: string,
  nomTravail: string,
  orientation: Orientation = "portrait",
): Promise<ResultatOperation> {
  return hoteActif().imprimer(fournirPdf, html, nomTravail, orientation);
}
