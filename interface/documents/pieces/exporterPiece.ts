/** Saving a piece or a receipt as a PDF file where the user finds their documents. */
import { enregistrerFichier } from "../../hote";
import type { ResultatFichier } from "../../hote";
import { pdfEnBase64 } from "../ecrivainPdf";
import { nomFichierPiece, type VuePiece } from "./contenuPiece";
import { definitionPiece } from "./definitionPiece";
import { definitionRecu, nomFichierRecu, type DemandeRecu } from "./definitionRecu";

export async function exporterPiecePdf(vue: VuePiece): Promise<ResultatFichier> {
  return enregistrerFichier(nomFichierPiece(vue), "application/pdf", await pdfEnBase64(definitionPiece(vue)));
}

export async function exporterRecuPdf(demande: DemandeRecu): Promise<ResultatFichier> {
  return enregistrerFichier(nomFichierRecu(demande), "application/pdf", await pdfEnBase64(definitionRecu(demande)));
}
