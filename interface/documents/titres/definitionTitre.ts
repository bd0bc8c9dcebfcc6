/** The PDF page of a certificate or the diploma: the house colours and writer, a layout of its own. */
import type { DemandeTitre } from "../../core/formation/titres";
import { EDITEUR, LIGNE_ASSISTANCE } from "../../ui/editeur";
import { POLICE_DOCUMENTS } from "../definitionPdf";
import { numeroPage } from "../formatPage";
import { doubleFilet } from "../filets";
import { COULEURS } from "../styleMaison";
import type { DefinitionPdf, DispositionTableau, NoeudPdf } from "../typesPdf";
import { intituleTitre, lignesTitre, phraseTitre } from "./contenuTitre";

/** The three images, as data URLs: the writer fetches nothing. */
export interface ImagesTitre {
  logo: string;
  signature: string;
  cachet: string;
}

/** A4 portrait less 36 pt on each side, rounded. */
const LARGEUR_UTILE = 523;
const BANDE_BLEUE = 390;
const LARGEUR_SIGNATURE = 270;

function bande(): NoeudPdf {
  return {
    canvas: [
      { type: "rect", x: 0, y: 0, w: BANDE_BLEUE, h: 8, color: COULEURS.bleu },
      { type: "rect", x: BANDE_BLEUE, y: 0, w: LARGEUR_UTILE - BANDE_BLEUE, h: 8, color: COULEURS.or },
    ],
    margin: [0, 0, 0, 16],
  };
}

function entete(titre: DemandeTitre, logo: string): NoeudPdf {
  return {
    margin: [0, 0, 0, 14],
    columns: [
      {
        width: "*",
        stack: [
          { text: EDITEUR.nom, fontSize: 16, bold: true, color: COULEURS.bleu },
          { text: EDITEUR.slogan, fontSize: 8.5, italics: true, color: COULEURS.secondaire },
          ...(LIGNE_ASSISTANCE
            ? [
                {
                  text: LIGNE_ASSISTANCE,
                  fontSize: 8.5,
                  color: COULEURS.mentions,
                  margin: [0, 3, 0, 0],
                } satisfies NoeudPdf,
              ]
            : []),
        ],
      },
      { width: 130, image: logo, fit: [120, 60], alignment: "center" },
      {
        width: "*",
        alignment: "right",
        stack: [
          { text: `Réf. : ${titre.reference}`, fontSize: 9, bold: true },
          { text: `Réussite : ${titre.dateReussite}`, fontSize: 8.5, color: COULEURS.mentions },
          { text: `Délivré le : ${titre.dateDelivrance}`, fontSize: 8.5, color: COULEURS.mentions },
        ],
      },
    ],
  };
}

const GRILLE: DispositionTableau = {
  hLineWidth: () => 0.75,
  vLineWidth: () => 0.75,
  hLineColor: () => COULEURS.grilleTableau,
  vLineColor: () => COULEURS.grilleTableau,
  paddingLeft: () => 8,
  paddingRight: () => 8,
  paddingTop: () => 6,
  paddingBottom: () => 6,
};

function tableau(titre: DemandeTitre): NoeudPdf {
  return {
    margin: [24, 0, 24, 28],
    layout: GRILLE,
    table: {
      headerRows: 0,
      dontBreakRows: true,
      widths: ["*", "*"],
      body: lignesTitre(titre).map(([libelle, valeur]) => [
        { text: libelle, bold: true, fillColor: COULEURS.fondAlterne },
        { text: valeur },
      ]),
    },
  };
}

function signature(titre: DemandeTitre, images: ImagesTitre): NoeudPdf {
  const marge: NoeudPdf = { width: "*", text: "" };
  const bloc: NoeudPdf[] = [
    {
      text: `Fait à ${EDITEUR.ville}, le ${titre.dateDelivrance}`,
      fontSize: 9,
      color: COULEURS.secondaire,
      margin: [0, 0, 0, 4],
    },
    { text: `POUR ${EDITEUR.nom.toUpperCase()}`, fontSize: 8.5, bold: true, color: COULEURS.bleu },
    { text: EDITEUR.titreSignataire, fontSize: 12, bold: true, color: COULEURS.texte, margin: [0, 2, 0, 8] },
    {
      // Free columns either side centre the pair; the gap beside each of them is equal too.
      columns: [
        marge,
        { width: "auto", image: images.signature, fit: [118, 76] },
        { width: "auto", image: images.cachet, fit: [94, 94] },
        { ...marge },
      ],
      columnGap: 10,
      margin: [0, 0, 0, 8],
    },
    {
      canvas: [{ type: "line", x1: 20, y1: 0.6, x2: 250, y2: 0.6, lineWidth: 1.2, lineColor: COULEURS.or }],
      margin: [0, 0, 0, 6],
    },
    { text: EDITEUR.nomSignataire, fontSize: 11.5, bold: true, color: COULEURS.bleu },
  ];
  return {
    unbreakable: true,
    stack: [
      {
        columns: [
          { width: "*", text: "" },
          { width: LARGEUR_SIGNATURE, alignment: "center", stack: bloc },
        ],
      },
    ],
  };
}

function pied(titre: DemandeTitre): DefinitionPdf["footer"] {
  return (page, pages) => ({
    margin: [36, 8, 36, 14],
    fontSize: 7.5,
    color: COULEURS.attenue,
    columns: [
      { width: "*", text: [`${EDITEUR.nom} — ${EDITEUR.slogan}`, LIGNE_ASSISTANCE].filter(Boolean).join(" · ") },
      { width: "auto", text: `Réf. ${titre.reference} · ${numeroPage(page, pages)}`, alignment: "right" },
    ],
  });
}

export function definitionTitre(titre: DemandeTitre, images: ImagesTitre): DefinitionPdf {
  const intitule = intituleTitre(titre.typeTitre);
  return {
    pageSize: "A4",
    pageOrientation: "portrait",
    pageMargins: [36, 32, 36, 40],
    info: { title: intitule },
    defaultStyle: { font: POLICE_DOCUMENTS, fontSize: 10, color: COULEURS.texte },
    content: [
      bande(),
      entete(titre, images.logo),
      doubleFilet(LARGEUR_UTILE, 1.8, 0.9, 26),
      { text: intitule, fontSize: 17, bold: true, color: COULEURS.bleu, alignment: "center", margin: [0, 0, 0, 14] },
      { text: "Décerné à", fontSize: 11, color: COULEURS.attenue, alignment: "center", margin: [0, 0, 0, 6] },
      {
        text: titre.apprenant,
        fontSize: 20,
        bold: true,
        color: COULEURS.texte,
        alignment: "center",
        margin: [0, 0, 0, 18],
      },
      {
        text: phraseTitre(titre),
        fontSize: 11.5,
        lineHeight: 1.5,
        alignment: "center",
        margin: [24, 0, 24, 24],
      },
      tableau(titre),
      signature(titre, images),
    ],
    footer: pied(titre),
  };
}
