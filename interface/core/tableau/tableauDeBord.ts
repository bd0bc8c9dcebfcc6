/**
 * The home dashboard's figures, worked out in one pass over the data they need: what is
 * still to collect, what is late, which renewals fall due, the quotes awaiting an answer,
 * this month's result and the last twelve months. Training records never count.
 */
import { valeurNumerique } from "../nombres";
import type { Piece } from "../pieces/piece";
import { statutPiece, soldeDu } from "../pieces/statut";
import { encoursParPiece, joursEntre, type PaiementPiece } from "../pieces/suivi";
import { STATUT_ANNULE, ajouterBilan, apportMouvement, type Bilan } from "../resultatNet";
import { texteValeur } from "../texteValeur";
import { douzeMois, jourDe } from "./mois";

type Enregistrement = Readonly<Record<string, unknown>> & { readonly id: string };

/** What the dashboard reads, on the principal and on a collaborator's device alike. */
export interface DonneesTableau {
  projets: readonly Enregistrement[];
  hebergements: readonly Enregistrement[];
  caisse: readonly Enregistrement[];
  pieces: readonly Piece[];
  reglements: readonly PaiementPiece[];
}

const JOURS_RENOUVELLEMENT = 30;
const JOURS_RAPPEL = 7;
/** A service in this state is not renewed; one already invoiced needs no reminder. */
const ETAT_SUSPENDU = "Suspendu";
const ETAT_FACTURE = "Facturé — En attente";

export interface Renouvellement {
  fiche: Enregistrement;
  /** AAAA-MM-JJ */
  echeance: string;
  /** Days left, 0 on the day itself. */
  jours: number;
  client: string;
  domaine: string;
  montant: number;
  /** Already invoiced: listed, but no reminder. */
  facture: boolean;
}

export interface MoisTableau extends Bilan {
  /** AAAA-MM */
  mois: string;
}

export interface FiguresPieces {
  /** Balance of the issued invoices not fully paid. */
  resteDu: number;
  nombreARegler: number;
  enRetard: number;
  nombreEnRetard: number;
  /** Days past due of the oldest late invoice, 0 when none. */
  plusAncienRetard: number;
  nombreDevis: number;
  montantDevis: number;
}

export interface TableauDeBord {
  pieces: FiguresPieces;
  /** Projects' "Reste à facturer" that no issued invoice comes from yet. */
  nonFacture: { montant: number; ids: string[] };
  renouvellements: Renouvellement[];
  /** This month's movements, and the ids of all of them. */
  mois: MoisTableau & { ids: string[] };
  /** Twelve months, oldest first, ending with this one. */
  serie: MoisTableau[];
}

const reelle = (f: Readonly<Record<string, unknown>> | Piece) => f.est_formation !== true;

function figuresPieces(
  pieces: readonly Piece[],
  reglements: readonly PaiementPiece[],
  aujourdhui: string,
): { figures: FiguresPieces; projetsFactures: Set<string> } {
  const encours = encoursParPiece(pieces, reglements);
  const figures: FiguresPieces = {
    resteDu: 0,
    nombreARegler: 0,
    enRetard: 0,
    nombreEnRetard: 0,
    plusAncienRetard: 0,
    nombreDevis: 0,
    montantDevis: 0,
  };
  const projetsFactures = new Set<string>();
  for (const piece of pieces) {
    const { figee } = piece;
    if (!figee) continue;
    const type = figee.contenu.type;
    const e = encours.get(piece.id) ?? { paye: 0, credite: 0 };
    if (type === "devis") {
      if (statutPiece(piece, e, aujourdhui) === "en_attente") {
        figures.nombreDevis += 1;
        figures.montantDevis += figee.netAPayer;
      }
      continue;
    }
    if (type !== "facture" && type !== "facture_acompte") continue;
    if (piece.origine?.table === "projets_freelance") projetsFactures.add(piece.origine.id);
    const solde = soldeDu(piece, e);
    if (solde <= 0) continue;
    figures.resteDu += solde;
    figures.nombreARegler += 1;
    if (statutPiece(piece, e, aujourdhui) === "en_retard") {
      figures.enRetard += solde;
      figures.nombreEnRetard += 1;
      figures.plusAncienRetard = Math.max(figures.plusAncienRetard, joursEntre(figee.contenu.echeance, aujourdhui));
    }
  }
  return { figures, projetsFactures };
}

/** Services due from today to `JOURS_RENOUVELLEMENT` days ahead, soonest first. */
function renouvellements(hebergements: readonly Enregistrement[], aujourdhui: string): Renouvellement[] {
  const dus: Renouvellement[] = [];
  for (const fiche of hebergements) {
    if (!reelle(fiche) || fiche["statut"] === ETAT_SUSPENDU || fiche["statut"] === STATUT_ANNULE) continue;
    const echeance = jourDe(fiche["date_echeance"]);
    if (!echeance) continue;
    const jours = joursEntre(aujourdhui, echeance);
    if (jours < 0 || jours > JOURS_RENOUVELLEMENT) continue;
    dus.push({
      fiche,
      echeance,
      jours,
      client: texteValeur(fiche["nom_client"]),
      domaine: texteValeur(fiche["domaine_service"]),
      montant: valeurNumerique(fiche["montant_total"]),
      facture: fiche["statut"] === ETAT_FACTURE,
    });
  }
  return dus.sort((a, b) => (a.echeance < b.echeance ? -1 : a.echeance > b.echeance ? 1 : 0));
}

/** The renewals to remind of on unlocking: due within `JOURS_RAPPEL` days and not invoiced yet. */
export function rappelsRenouvellement(tableau: TableauDeBord): Renouvellement[] {
  return tableau.renouvellements.filter((r) => r.jours <= JOURS_RAPPEL && !r.facture);
}

/** `aujourdhui` is AAAA-MM-JJ, in local time. */
export function calculerTableau(donnees: DonneesTableau, aujourdhui: string): TableauDeBord {
  const { figures, projetsFactures } = figuresPieces(donnees.pieces.filter(reelle), donnees.reglements, aujourdhui);

  const nonFacture = { montant: 0, ids: [] as string[] };
  for (const projet of donnees.projets) {
    if (!reelle(projet) || projet["statut"] === STATUT_ANNULE || projetsFactures.has(projet.id)) continue;
    const reste = valeurNumerique(projet["reste_a_payer"]);
    if (reste <= 0) continue;
    nonFacture.montant += reste;
    nonFacture.ids.push(projet.id);
  }

  const mois = douzeMois(aujourdhui);
  const courant = mois[11]!;
  const parMois = new Map<string, Bilan>(mois.map((m) => [m, { entrees: 0, sorties: 0, net: 0 }]));
  const idsDuMois: string[] = [];
  for (const mouvement of donnees.caisse) {
    if (!reelle(mouvement)) continue;
    const jour = jourDe(mouvement["date_operation"]);
    if (!jour) continue;
    const cle = jour.slice(0, 7);
    const bilan = parMois.get(cle);
    if (!bilan) continue;
    if (cle === courant) idsDuMois.push(mouvement.id);
    parMois.set(cle, ajouterBilan(bilan, apportMouvement(mouvement)));
  }
  const serie = mois.map((m) => ({ mois: m, ...parMois.get(m)! }));

  return {
    pieces: figures,
    nonFacture,
    renouvellements: renouvellements(donnees.hebergements, aujourdhui),
    mois: { ...serie[11]!, ids: idsDuMois },
    serie,
  };
}
