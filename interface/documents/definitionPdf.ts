/** The PDF page of a document in the house style: stripe, header, double rule, title, table, signature, footer. */
import { lignesMentions, lignesOrganisme, logoImprime, titreImprime } from "./contenuDocument";
import type { DescriptionDocument, Orientation } from "./description";
import { SUR, piedDePage } from "./formatPage";
import { geometrieA4 } from "./orientations";
import { signaturePdf } from "./signaturePdf";
import { bande, doubleFilet } from "./filets";
import { COULEURS } from "./styleMaison";
import { tableauPdf } from "./tableauPdf";
import type { DefinitionPdf, NoeudPdf } from "./typesPdf";

/** Regular, Medium as bold, Italic and Medium Italic: the family the writer is given. */
export const POLICE_DOCUMENTS = "Roboto";

function entete(description: DescriptionDocument): NoeudPdf {
  const logo = logoImprime(description.structure);
  return {
    columnGap: 10,
    margin: [0, 0, 0, 10],
    columns: [
      {
        width: "*",
        stack: lignesOrganisme(description.structure).map((text) => ({ text })),
        fontSize: 9.5,
        bold: true,
        color: COULEURS.bleu,
      },
      logo ? { width: 108, image: logo, fit: [96, 54], alignment: "center" } : { width: 108, text: "" },
      {
        width: "*",
        stack: lignesMentions(description).map((text) => ({ text })),
        fontSize: 8.5,
        color: COULEURS.mentions,
        alignment: "right",
      },
    ],
  };
}

function pied(orientation: Orientation): DefinitionPdf["footer"] {
  return (page, pages) => ({
    margin: [28, 8, 28, 16],
    fontSize: 7.5,
    color: COULEURS.attenue,
    columns: [{ text: "" }, { text: piedDePage(orientation, page, pages, SUR), alignment: "right" }],
  });
}

export function definitionPdf(description: DescriptionDocument): DefinitionPdf {
  const orientation = description.orientation ?? "portrait";
  const geometrie = geometrieA4(orientation);
  const titre = titreImprime(description);
  return {
    pageSize: "A4",
    pageOrientation: orientation,
    pageMargins: [geometrie.margePage, geometrie.margePage, geometrie.margePage, geometrie.margeBas],
    info: { title: description.titre },
    defaultStyle: { font: POLICE_DOCUMENTS, fontSize: geometrie.taillePolice, color: COULEURS.texte },
    content: [
      bande(geometrie.largeurUtile),
      entete(description),
      doubleFilet(geometrie.largeurUtile, 1.5, 0.8, 14),
      { text: titre, fontSize: 13.5, bold: true, color: COULEURS.texte, alignment: "center", margin: [0, 0, 0, 12] },
      tableauPdf(description, orientation),
      ...(description.signable ? [signaturePdf(description)] : []),
    ],
    footer: pied(orientation),
  };
}
