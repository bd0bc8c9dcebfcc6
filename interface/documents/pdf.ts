/** Document actions: the PDF for the preview, the PDF saved as a file, and printing. */
import { enregistrerFichier, imprimerDocument } from "../hote";
import type { DescriptionDocument, ResultatDocument } from "./description";
import { definitionPdf } from "./definitionPdf";
import { pdfEnBase64 } from "./ecrivainPdf";
import { pageImpression, pagesNumerotablesALImpression } from "./pageImpression";
import type { DefinitionPdf } from "./typesPdf";

export { pdfEnBase64 };

export interface PdfProduit {
  ok: true;
  base64: string;
  definition: DefinitionPdf;
}

export interface ResultatPdf extends ResultatDocument {
  definition: DefinitionPdf;
}

export async function produirePdf(description: DescriptionDocument): Promise<PdfProduit> {
  const definition = definitionPdf(description);
  return { ok: true, base64: await pdfEnBase64(definition), definition };
}

/** The name with ".pdf" appended unless it already ends so (in any letter case). */
export function nomFichierPdf(nomFichier: string): string {
  return /\.pdf$/i.test(nomFichier) ? nomFichier : `${nomFichier}.pdf`;
}

export async function exporterPdf(
  description: DescriptionDocument,
  nomFichier: string,
  ouvrirApres = false,
): Promise<ResultatPdf> {
  const { base64, definition } = await produirePdf(description);
  const resultat = await enregistrerFichier(nomFichierPdf(nomFichier), "application/pdf", base64, ouvrirApres);
  return { ...resultat, definition };
}

/** Only the route that prints the PDF makes it: elsewhere the print page is enough. */
export async function imprimerA4(description: DescriptionDocument): Promise<ResultatPdf> {
  const definition = definitionPdf(description);
  const html = pageImpression(description, { numeroterPages: pagesNumerotablesALImpression() });
  const { ok, message } = await imprimerDocument(
    () => pdfEnBase64(definition),
    html,
    description.titre,
    description.orientation ?? "portrait",
  );
  return { ok, message, definition };
}
