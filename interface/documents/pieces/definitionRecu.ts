/** A payment receipt on A4: who paid what, how, for which invoice, and what is still due. */
import { montantEnLettres } from "../../core/pieces/enLettres";
import { dateLisible, formaterMontantPiece } from "../../core/pieces/format";
import type { PieceFigee } from "../../core/pieces/piece";
import type { Paiement } from "../../core/pieces/types";
import { POLICE_DOCUMENTS } from "../definitionPdf";
import { bande, doubleFilet } from "../filets";
import { SUR, numeroPage } from "../formatPage";
import { COULEURS } from "../styleMaison";
import type { DefinitionPdf, NoeudPdf } from "../typesPdf";
import { lignesVendeur } from "./contenuPiece";

export interface DemandeRecu {
  facture: PieceFigee;
  paiement: Paiement;
  /** Receipt number: the invoice's number and the payment's rank. */
  numero: string;
  resteDu: number;
}

const LARGEUR_UTILE = 523;

export function nomFichierRecu(demande: DemandeRecu): string {
  return `Recu-${demande.numero}.pdf`;
}

export function definitionRecu(demande: DemandeRecu): DefinitionPdf {
  const { facture, paiement } = demande;
  const devise = facture.contenu.devise;
  const montant = formaterMontantPiece(paiement.montant, devise);
  const ligne = (libelle: string, valeur: string): NoeudPdf[] => [{ text: libelle, bold: true }, { text: valeur }];
  return {
    pageSize: "A4",
    pageOrientation: "portrait",
    pageMargins: [36, 30, 36, 40],
    info: { title: `Reçu ${demande.numero}` },
    defaultStyle: { font: POLICE_DOCUMENTS, fontSize: 10, color: COULEURS.texte },
    content: [
      bande(LARGEUR_UTILE),
      {
        columns: [
          {
            width: "*",
            stack: [
              { text: facture.vendeur.nom, fontSize: 13, bold: true, color: COULEURS.bleu },
              ...lignesVendeur({ ...facture }).map((text) => ({ text, fontSize: 8.5, color: COULEURS.mentions })),
            ],
          },
          {
            width: 200,
            alignment: "right",
            stack: [
              { text: `REÇU N° ${demande.numero}`, fontSize: 14, bold: true, color: COULEURS.bleu },
              { text: `Date : ${dateLisible(paiement.date)}`, fontSize: 9 },
            ],
          },
        ],
        margin: [0, 0, 0, 10],
      },
      doubleFilet(LARGEUR_UTILE, 1.4, 0.7, 14),
      {
        text: `Reçu de ${facture.contenu.client.nom} la somme de ${montantEnLettres(paiement.montant, devise)} (${montant}).`,
        fontSize: 11,
        margin: [0, 0, 0, 14],
      },
      {
        margin: [0, 0, 0, 14],
        table: {
          headerRows: 0,
          dontBreakRows: true,
          widths: [170, "*"],
          body: [
            ligne("En règlement de la facture", facture.numero),
            ligne("Montant reçu", montant),
            ligne("Moyen de paiement", paiement.moyen),
            ...(paiement.reference ? [ligne("Référence de la transaction", paiement.reference)] : []),
            ligne("Reste dû après ce paiement", formaterMontantPiece(demande.resteDu, devise)),
          ],
        },
      },
      {
        columns: [
          { width: "*", text: "" },
          {
            width: 220,
            alignment: "center",
            stack: [
              { text: `Pour ${facture.vendeur.nom}`, bold: true, color: COULEURS.bleu, margin: [0, 0, 0, 4] },
              facture.vendeur.signature
                ? { image: facture.vendeur.signature, fit: [110, 60] }
                : { text: " ", margin: [0, 0, 0, 40] },
            ],
          },
        ],
      },
    ],
    footer: (page, pages) => ({
      margin: [36, 8, 36, 14],
      fontSize: 7.5,
      color: COULEURS.attenue,
      columns: [
        { width: "*", text: facture.vendeur.nom },
        { width: "auto", text: `Reçu ${demande.numero} · ${numeroPage(page, pages, SUR)}`, alignment: "right" },
      ],
    }),
  };
}
