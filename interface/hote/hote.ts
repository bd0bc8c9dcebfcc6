import type { ResultatFichier, ResultatOperation } from "./resultat";

export type Orientation = "portrait" | "landscape";

// What the place the interface runs in can do for it. Each implementation does
// what its platform does and hands the rest to the next route; none throws.
export interface Hote {
  enregistrer(
    nomFichier: string,
    typeContenu: string,
    contenuBase64: string,
    ouvrirApres: boolean,
  ): Promise<ResultatFichier>;
  // The PDF is made only by a route that prints it; a failure to make it rejects.
  imprimer(
    fournirPdf: () => Promise<string>,
    html: string,
    nomTravail: string,
    orientation: Orientation,
  ): Promise<ResultatOperation>;
  // Only where the system has a share sheet; elsewhere the document is saved for
  // the user to share by hand.
  partager?(nomFichier: string, typeContenu: string, contenuBase64: string, titre: string): Promise<ResultatOperation>;
  // PDF pages as image URLs, only where the platform renders PDFs itself.
  rendrePages?(pdfBase64: string, largeurMax: number): Promise<string[]>;
  // A route that fails hands the link to the next one, silently.
  ouvrirLien(url: string): Promise<void>;
}
