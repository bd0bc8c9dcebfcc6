/** What the pieces screen says after each action. */
import { formaterMontantPiece, dateLisible } from "../../../core/pieces/format";
import type { Piece } from "../../../core/pieces/piece";
import { LIBELLES_TYPE } from "../../../core/pieces/types";

export const MESSAGE_BROUILLON_ENREGISTRE = "Brouillon enregistré.";
export const MESSAGE_BROUILLON_SUPPRIME = "Brouillon supprimé.";
export const MESSAGE_NUMERO_EN_ATTENTE = "Numéro en attente du poste principal";

export function messageRefusEmission(raison: string): string {
  return `Le poste principal n'a pas émis ce brouillon : ${raison}`;
}

export function messageEmission(piece: Piece): string {
  return `${LIBELLES_TYPE[piece.contenu.type]} émis${piece.contenu.type === "devis" || piece.contenu.type === "avoir" ? "" : "e"} sous le numéro ${piece.numero}.`;
}

export function messagePaiement(montant: number, devise: string, numero: string): string {
  return `Paiement de ${formaterMontantPiece(montant, devise)} enregistré sur ${numero} et porté en caisse.`;
}

/** The WhatsApp text of a piece: number, amount and, for invoices, the due date. */
export function texteWhatsApp(piece: Piece, solde: number): string {
  const figee = piece.figee;
  if (!figee) return "";
  const { type, devise, echeance, client } = figee.contenu;
  const intro = `Bonjour ${client.contact || client.nom},`;
  const montant = formaterMontantPiece(type === "devis" || type === "avoir" ? figee.netAPayer : solde, devise);
  if (type === "devis")
    return `${intro} voici notre devis ${figee.numero} d'un montant de ${montant}, valable jusqu'au ${dateLisible(echeance)}. ${figee.vendeur.nom}`;
  if (type === "avoir") return `${intro} voici notre avoir ${figee.numero} de ${montant}. ${figee.vendeur.nom}`;
  const echeanceTexte = echeance ? `, à régler avant le ${dateLisible(echeance)}` : "";
  return `${intro} voici notre facture ${figee.numero} : ${montant} restant à payer${echeanceTexte}. ${figee.vendeur.nom}`;
}
