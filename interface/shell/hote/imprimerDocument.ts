import { imprimerParCadre } from "./cadreImpression";
import { hoteMobile, texteErreur } from "./hotes";
import type { ResultatOperation } from "./resultat";

export type Orientation = "portrait" | "landscape";

// Prints a document: the Android container prints the PDF; everywhere else the
// print page `html` goes to the view's own print dialog. Never throws.
export async function imprimerDocument(
  pdfBase64: string,
  html: string,
  nomTravail: string,
  orientation: Orientation = "portrait",
): Promise<ResultatOperation> {
  const mobile = hoteMobile();
  if (mobile?.printPdf) {
    try {
      await mobile.printPdf(`print-${Date.now()}.pdf`, pdfBase64, nomTravail, orientation);
      const sens = orientation === "landscape" ? "Paysage" : "Portrait";
      return { ok: true, message: `Service d'impression Android ouvert (${sens}).` };
    } catch (e) {
      return { ok: false, message: `Impression Android impossible : ${texteErreur(e)}` };
    }
  }
  return imprimerParCadre(html);
}
