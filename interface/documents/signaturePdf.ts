/** The signature block of a PDF document, kept whole on one page. */
import { fonctionSignataire, identiteSignataire, imagesApposees, lieuEtDate } from "./contenuDocument";
import type { DescriptionDocument } from "./description";
import { COULEURS, TEXTE_PLACE_SIGNATURE, TEXTE_SIGNATURE_IMPORTEE } from "./styleMaison";
import type { NoeudPdf } from "./typesPdf";

const LARGEUR_BLOC = 240;

/** Images side by side, centred: equal free columns on both sides. */
function imagesCentrees(images: NoeudPdf[]): NoeudPdf {
  const marge: NoeudPdf = { width: "*", text: "" };
  return { columns: [marge, ...images, { ...marge }], columnGap: 8, margin: [0, 2, 0, 6] };
}

function espaceSignature(description: DescriptionDocument): NoeudPdf[] {
  const { signature, cachet } = imagesApposees(description.structure);
  if (!signature && !cachet) {
    return [{ text: TEXTE_PLACE_SIGNATURE, fontSize: 8, color: COULEURS.attenue, margin: [0, 18, 0, 32] }];
  }
  const images: NoeudPdf[] = [];
  if (signature) images.push({ width: "auto", image: signature, fit: [105, 64] });
  if (cachet) images.push({ width: "auto", image: cachet, fit: [72, 72] });
  return [
    imagesCentrees(images),
    { text: TEXTE_SIGNATURE_IMPORTEE, fontSize: 7, italics: true, color: COULEURS.discret, margin: [0, 0, 0, 4] },
  ];
}

export function signaturePdf(description: DescriptionDocument): NoeudPdf {
  const identite = identiteSignataire(description.structure);
  const bloc: NoeudPdf[] = [
    { text: lieuEtDate(description), fontSize: 8.5, color: COULEURS.secondaire, margin: [0, 0, 0, 5] },
    { text: fonctionSignataire(description.structure), fontSize: 10, bold: true, margin: [0, 0, 0, 8] },
    ...espaceSignature(description),
    ...(identite ? [{ text: identite, fontSize: 10, bold: true, color: COULEURS.bleu }] : []),
  ];
  return {
    unbreakable: true,
    margin: [0, 22, 0, 0],
    stack: [
      {
        columns: [
          { width: "*", text: "" },
          { width: LARGEUR_BLOC, alignment: "center", stack: bloc },
        ],
      },
    ],
  };
}
