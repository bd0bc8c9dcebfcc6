/** The PDF page of a document in the house style: stripe, header, double rule, title, table, signature, footer. */
import { lignesMentions, lignesOrganisme, logoImprime, titreImprime } from "./contenuDocument";
import type { DescriptionDocument, Orientation } from "./description";
import { SUR, piedDePage } from "./formatPage";
import { geometrieA4 } from "./orientations";
import { signaturePdf } from "./signaturePdf";
import { COULEURS, PART_BLEUE_BANDE } from "./styleMaison";
import { tableauPdf } from "./tableauPdf";
import type { DefinitionPdf, NoeudPdf } from "./typesPdf";

/** Regular, Medium as bold, Italic and Medium Italic: the family the writer is given. */
export const POLICE_DOCUMENTS = "Roboto";

function bande(largeur: number): NoeudPdf {
  const bleu = Math.round(PART_BLEUE_BANDE * largeur);
  return {
    canvas: [
      { type: "rect", x: 0, y: 0, w: bleu, h: 5, color: COULEURS.bleu },
      { type: "rect", x: bleu, y: 0, w: largeur - bleu, h: 5, color: COULEURS.or },
    ],
    margin: [0, 0, 0, 10],
  };
}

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

/** A 1.5 pt blue line and, 3 pt below it, a 0.8 pt gold one (each line is drawn on its centre). */
function doubleFilet(largeur: number): NoeudPdf {
  const bleu = 0.75;
  const or = 1.5 + 3 + 0.4;
  return {
    canvas: [
      { type: "line", x1: 0, y1: bleu, x2: largeur, y2: bleu, lineWidth: 1.5, lineColor: COULEURS.bleu },
      { type: "line", x1: 0, y1: or, x2: largeur, y2: or, lineWidth: 0.8, lineColor: COULEURS.or },
    ],
    margin: [0, 0, 0, 14],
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
      doubleFilet(geometrie.largeurUtile),
      { text: titre, fontSize: 13.5, bold: true, color: COULEURS.texte, alignment: "center", margin: [0, 0, 0, 12] },
      tableauPdf(description, orientation),
      ...(description.signable ? [signaturePdf(description)] : []),
    ],
    footer: pied(orientation),
  };
}
