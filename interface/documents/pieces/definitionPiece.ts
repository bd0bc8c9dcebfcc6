/** The A4 page of a quote, invoice, deposit invoice or credit note, in the house colours. */
import { formaterMontantPiece, formaterQuantite } from "../../core/pieces/format";
import { POLICE_DOCUMENTS } from "../definitionPdf";
import { bande, doubleFilet } from "../filets";
import { SUR, numeroPage } from "../formatPage";
import { COULEURS } from "../styleMaison";
import type { DefinitionPdf, DispositionTableau, NoeudPdf } from "../typesPdf";
import {
  lignesClient,
  lignesDates,
  lignesReglement,
  lignesVendeur,
  phraseArrete,
  titrePiece,
  type VuePiece,
} from "./contenuPiece";

/** A4 portrait less 36 pt either side. */
const LARGEUR_UTILE = 523;

export const MARQUE_BROUILLON = "BROUILLON";

const GRILLE: DispositionTableau = {
  hLineWidth: (i, n) => (i === 0 || i === 1 || i === n.table.body.length ? 0.9 : 0.4),
  vLineWidth: () => 0,
  hLineColor: (i) => (i <= 1 ? COULEURS.bleu : COULEURS.grilleTableau),
  vLineColor: () => COULEURS.grilleTableau,
  paddingLeft: () => 5,
  paddingRight: () => 5,
  paddingTop: () => 2.5,
  paddingBottom: () => 2.5,
};

const SANS_FILET: DispositionTableau = {
  hLineWidth: () => 0,
  vLineWidth: () => 0,
  hLineColor: () => COULEURS.grilleTableau,
  vLineColor: () => COULEURS.grilleTableau,
  paddingLeft: () => 5,
  paddingRight: () => 5,
  paddingTop: () => 3,
  paddingBottom: () => 3,
};

function entete(vue: VuePiece): NoeudPdf {
  const { logo, nom } = vue.vendeur;
  const vendeur: NoeudPdf[] = [
    { text: nom, fontSize: 13, bold: true, color: COULEURS.bleu },
    ...lignesVendeur(vue).map((text) => ({ text, fontSize: 8.5, color: COULEURS.mentions })),
  ];
  return {
    columnGap: 12,
    margin: [0, 0, 0, 10],
    columns: [
      ...(logo ? [{ width: 84, image: logo, fit: [80, 56] as [number, number] }] : []),
      { width: "*", stack: vendeur },
      {
        width: 190,
        alignment: "right",
        stack: [
          { text: titrePiece(vue), fontSize: 14, bold: true, color: COULEURS.bleu, margin: [0, 0, 0, 4] },
          ...lignesDates(vue).map(([libelle, valeur]) => ({ text: `${libelle} : ${valeur}`, fontSize: 9 })),
        ],
      },
    ],
  };
}

function blocClient(vue: VuePiece): NoeudPdf {
  const objet = vue.contenu.objet.trim();
  return {
    columnGap: 12,
    margin: [0, 0, 0, 12],
    columns: [
      objet
        ? {
            width: "*",
            stack: [
              { text: "Objet", bold: true, fontSize: 9 },
              { text: objet, fontSize: 9.5 },
            ],
          }
        : { width: "*", text: "" },
      {
        width: 230,
        table: {
          headerRows: 0,
          dontBreakRows: true,
          widths: ["*"],
          body: [
            [
              {
                fillColor: COULEURS.fondAlterne,
                stack: [
                  { text: "Client", fontSize: 8, color: COULEURS.secondaire },
                  { text: vue.contenu.client.nom, bold: true, fontSize: 10.5 },
                  ...lignesClient(vue).map((text) => ({ text, fontSize: 8.5 })),
                ],
              },
            ],
          ],
        },
        layout: { ...SANS_FILET, paddingTop: () => 6, paddingBottom: () => 6, paddingLeft: () => 8 },
      },
    ],
  };
}

function tableauLignes(vue: VuePiece): NoeudPdf {
  const { avecTva, devise, lignes } = vue.contenu;
  const montant = (n: number) => formaterMontantPiece(n, devise);
  const entetes = ["Désignation", "Qté", "Unité", "Prix unitaire", "Remise", ...(avecTva ? ["TVA"] : []), "Montant HT"];
  const droite = (text: string): NoeudPdf => ({ text, alignment: "right" });
  const corps: NoeudPdf[][] = lignes.map((l, i) => [
    l.detail.trim()
      ? { stack: [{ text: l.designation }, { text: l.detail, fontSize: 8, italics: true, color: COULEURS.secondaire }] }
      : { text: l.designation },
    droite(formaterQuantite(l.quantite)),
    { text: l.unite },
    droite(montant(l.prixUnitaire)),
    droite(l.remise ? `${formaterQuantite(l.remise)} %` : ""),
    ...(avecTva ? [droite(`${formaterQuantite(l.tauxTva)} %`)] : []),
    droite(montant(vue.totaux.lignes[i] ?? 0)),
  ]);
  return {
    margin: [0, 0, 0, 10],
    fontSize: 8.5,
    layout: GRILLE,
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths: ["*", 34, 42, 72, 38, ...(avecTva ? [34] : []), 78],
      body: [
        entetes.map((text, i) => ({
          text,
          bold: true,
          color: COULEURS.bleu,
          alignment: i === 0 || i === 2 ? "left" : "right",
        })),
        ...corps,
      ],
    },
  };
}

function tableauTotaux(vue: VuePiece): NoeudPdf {
  const { devise, avecTva, mentions, acomptesDeduits } = vue.contenu;
  const t = vue.totaux;
  const montant = (n: number) => formaterMontantPiece(n, devise);
  const ligne = (libelle: string, valeur: string, fort = false): NoeudPdf[] => [
    { text: libelle, bold: fort },
    { text: valeur, bold: fort, alignment: "right" },
  ];
  // Without VAT and deposits the highlighted line alone says it all.
  const corps: NoeudPdf[][] = [];
  if (avecTva) {
    corps.push(ligne("Total HT", montant(t.totalHt)));
    for (const tva of t.tva)
      corps.push(ligne(`TVA ${formaterQuantite(tva.taux)} % sur ${montant(tva.base)}`, montant(tva.montant)));
    corps.push(ligne("Total TTC", montant(t.totalTtc), true));
  } else if (acomptesDeduits.length > 0) {
    corps.push(ligne("Total", montant(t.totalTtc), true));
  }
  if (acomptesDeduits.length > 0) {
    corps.push([{ text: "Acomptes déjà facturés", color: COULEURS.secondaire }, { text: "" }]);
    for (const a of acomptesDeduits) corps.push(ligne(`  ${a.numero}`, "- " + montant(a.montant)));
  }
  const net =
    vue.contenu.type === "avoir"
      ? "Montant de l'avoir"
      : vue.contenu.type === "devis"
        ? "Montant du devis"
        : "Net à payer";
  corps.push([
    { text: net, bold: true, color: COULEURS.blanc, fillColor: COULEURS.bleu },
    { text: montant(vue.netAPayer), bold: true, color: COULEURS.blanc, fillColor: COULEURS.bleu, alignment: "right" },
  ]);
  return {
    unbreakable: true,
    margin: [0, 0, 0, 8],
    columnGap: 12,
    columns: [
      { width: "*", text: avecTva ? "" : mentions.tva, fontSize: 8.5, italics: true, color: COULEURS.secondaire },
      {
        width: 250,
        fontSize: 9.5,
        layout: SANS_FILET,
        table: { headerRows: 0, dontBreakRows: true, widths: ["*", "auto"], body: corps },
      },
    ],
  };
}

function bonPourAccord(): NoeudPdf {
  const case_ = (libelle: string): NoeudPdf => ({
    stack: [
      { text: libelle, fontSize: 8.5, color: COULEURS.secondaire },
      { text: " ", margin: [0, 0, 0, 30] },
    ],
  });
  return {
    unbreakable: true,
    margin: [0, 6, 0, 8],
    stack: [
      { text: "Bon pour accord", bold: true, color: COULEURS.bleu, margin: [0, 0, 0, 4] },
      {
        layout: { ...GRILLE, vLineWidth: () => 0.6, hLineWidth: () => 0.6, hLineColor: () => COULEURS.grilleTableau },
        table: {
          headerRows: 0,
          dontBreakRows: true,
          widths: ["*", "*", "*"],
          body: [[case_("Date"), case_("Nom et qualité"), case_("Signature et cachet du client")]],
        },
      },
    ],
  };
}

function signature(vue: VuePiece): NoeudPdf {
  const { signature: image, cachet, nom } = vue.vendeur;
  const images: NoeudPdf[] = [
    ...(image ? [{ width: "auto", image, fit: [110, 60] as [number, number] }] : []),
    ...(cachet ? [{ width: "auto", image: cachet, fit: [70, 70] as [number, number] }] : []),
  ];
  return {
    unbreakable: true,
    margin: [0, 6, 0, 0],
    columns: [
      { width: "*", text: "" },
      {
        width: 220,
        alignment: "center",
        stack: [
          { text: `Pour ${nom}`, fontSize: 9, bold: true, color: COULEURS.bleu, margin: [0, 0, 0, 4] },
          images.length
            ? { columns: [{ width: "*", text: "" }, ...images, { width: "*", text: "" }], columnGap: 8 }
            : { text: " ", margin: [0, 0, 0, 36] },
        ],
      },
    ],
  };
}

function pied(vue: VuePiece): DefinitionPdf["footer"] {
  const gauche = [vue.vendeur.nom, vue.vendeur.rccm ? `RCCM ${vue.vendeur.rccm}` : ""].filter(Boolean).join(" · ");
  const reference = vue.numero || MARQUE_BROUILLON;
  return (page, pages) => ({
    margin: [36, 8, 36, 14],
    fontSize: 7.5,
    color: COULEURS.attenue,
    columns: [
      { width: "*", text: gauche },
      { width: "auto", text: `${reference} · ${numeroPage(page, pages, SUR)}`, alignment: "right" },
    ],
  });
}

export function definitionPiece(vue: VuePiece): DefinitionPdf {
  const reglement = lignesReglement(vue);
  return {
    pageSize: "A4",
    pageOrientation: "portrait",
    pageMargins: [36, 30, 36, 40],
    info: { title: titrePiece(vue) },
    defaultStyle: { font: POLICE_DOCUMENTS, fontSize: 9.5, color: COULEURS.texte },
    content: [
      bande(LARGEUR_UTILE),
      entete(vue),
      doubleFilet(LARGEUR_UTILE, 1.4, 0.7, 10),
      blocClient(vue),
      tableauLignes(vue),
      tableauTotaux(vue),
      { text: phraseArrete(vue), fontSize: 9, italics: true, margin: [0, 0, 0, 8] },
      ...(reglement.length
        ? [
            {
              stack: reglement.map((text) => ({ text })),
              fontSize: 8.5,
              color: COULEURS.mentions,
              margin: [0, 0, 0, 8] as [number, number, number, number],
            },
          ]
        : []),
      ...(vue.contenu.type === "devis" ? [bonPourAccord()] : []),
      signature(vue),
    ],
    footer: pied(vue),
    ...(vue.numero
      ? {}
      : { watermark: { text: MARQUE_BROUILLON, color: COULEURS.grilleTableau, opacity: 0.25, bold: true } }),
  };
}
