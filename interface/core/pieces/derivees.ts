/** New drafts: empty, from a register's record, or from another piece. */
import { arrondirMontant } from "./arrondi";
import { calculerTotaux } from "./totaux";
import type { ContenuPiece, MentionsPiece, OriginePiece, Piece } from "./piece";
import type { ClientPiece, LignePiece, TypePiece } from "./types";

/** What a new draft takes from the profile. */
export interface ReglagesPiece {
  devise: string;
  avecTva: boolean;
  tauxTva: number;
  delaiPaiementJours: number;
  mentions: MentionsPiece;
}

/** Quotes are valid thirty days. */
const VALIDITE_DEVIS_JOURS = 30;

export function ajouterJours(iso: string, jours: number): string {
  const d = new Date(iso + "T00:00:00Z");
  d.setUTCDate(d.getUTCDate() + jours);
  return d.toISOString().slice(0, 10);
}

export const CLIENT_VIDE: ClientPiece = {
  ficheId: "",
  nom: "",
  contact: "",
  telephone: "",
  adresse: "",
  identifiantFiscal: "",
};

export function ligneVide(reglages: ReglagesPiece): LignePiece {
  return {
    designation: "",
    detail: "",
    quantite: 1,
    unite: "forfait",
    prixUnitaire: 0,
    remise: 0,
    tauxTva: reglages.avecTva ? reglages.tauxTva : 0,
  };
}

export function contenuVide(type: TypePiece, reglages: ReglagesPiece, aujourdhui: string): ContenuPiece {
  const delai = type === "devis" ? VALIDITE_DEVIS_JOURS : reglages.delaiPaiementJours;
  return {
    type,
    client: { ...CLIENT_VIDE },
    lignes: [ligneVide(reglages)],
    devise: reglages.devise,
    avecTva: reglages.avecTva,
    dateEmission: "",
    echeance: type === "avoir" ? "" : ajouterJours(aujourdhui, delai),
    mentions: { ...reglages.mentions },
    objet: "",
    acomptesDeduits: [],
  };
}

export interface NouveauBrouillon {
  contenu: ContenuPiece;
  pieceLiee: string;
  origine: OriginePiece | null;
}

type Valeurs = Readonly<Record<string, unknown>>;
const texte = (v: unknown) => (typeof v === "string" ? v : typeof v === "number" ? String(v) : "");
const nombre = (v: unknown) => {
  const n = typeof v === "number" ? v : Number(v);
  return Number.isFinite(n) ? n : 0;
};

/** "Créer un devis" on a project: one line from its scope, kind, quantity and unit price. */
export function devisDepuisProjet(
  projet: Valeurs & { id: string },
  reglages: ReglagesPiece,
  aujourdhui: string,
): NouveauBrouillon {
  const contenu = contenuVide("devis", reglages, aujourdhui);
  contenu.client = { ...CLIENT_VIDE, nom: texte(projet.nom_client) };
  contenu.objet = texte(projet.intitule_projet);
  contenu.lignes = [
    {
      ...ligneVide(reglages),
      designation: texte(projet.intitule_projet) || texte(projet.type_mission),
      detail: texte(projet.type_mission),
      quantite: nombre(projet.quantite) || 1,
      unite: "jalon",
      prixUnitaire: nombre(projet.prix_unitaire),
    },
  ];
  return {
    contenu,
    pieceLiee: "",
    origine: { table: "projets_freelance", id: projet.id, reference: texte(projet.numero_projet) },
  };
}

/** "Facture de renouvellement" on a hosting or domain record. */
export function factureDepuisHebergement(
  service: Valeurs & { id: string },
  reglages: ReglagesPiece,
  aujourdhui: string,
): NouveauBrouillon {
  const contenu = contenuVide("facture", reglages, aujourdhui);
  contenu.client = { ...CLIENT_VIDE, nom: texte(service.nom_client) };
  const domaine = texte(service.domaine_service);
  contenu.objet = `Renouvellement ${domaine}`.trim();
  contenu.lignes = [
    {
      ...ligneVide(reglages),
      designation: `Renouvellement ${texte(service.type_service)} — ${domaine}`,
      detail: texte(service.date_echeance) ? `Échéance du service : ${texte(service.date_echeance)}` : "",
      quantite: nombre(service.quantite) || 1,
      unite: "période",
      prixUnitaire: nombre(service.prix_unitaire),
    },
  ];
  return {
    contenu,
    pieceLiee: "",
    origine: { table: "hebergements_domaines", id: service.id, reference: texte(service.code_service) },
  };
}

function depuisPiece(source: Piece, type: TypePiece, reglages: ReglagesPiece, aujourdhui: string): ContenuPiece {
  const vide = contenuVide(type, reglages, aujourdhui);
  return {
    ...vide,
    client: { ...source.contenu.client },
    objet: source.contenu.objet,
    devise: source.contenu.devise,
    avecTva: source.contenu.avecTva,
    lignes: structuredClone(source.contenu.lignes),
  };
}

/** "Facturer" on a quote: an invoice of all its lines; deposits are deducted when it is issued. */
export function factureDepuisDevis(devis: Piece, reglages: ReglagesPiece, aujourdhui: string): NouveauBrouillon {
  return { contenu: depuisPiece(devis, "facture", reglages, aujourdhui), pieceLiee: devis.id, origine: devis.origine };
}

/**
 * "Facture d'acompte" on a quote, for a percentage of it or an amount: one line per VAT
 * rate of the quote, each the same share of that rate's net amount.
 */
export function acompteDepuisDevis(
  devis: Piece,
  part: { pourcentage: number } | { montant: number },
  reglages: ReglagesPiece,
  aujourdhui: string,
): NouveauBrouillon {
  const { lignes, devise, avecTva } = devis.contenu;
  const totaux = calculerTotaux(lignes, devise, avecTva);
  const ratio =
    "pourcentage" in part ? part.pourcentage / 100 : totaux.totalTtc > 0 ? part.montant / totaux.totalTtc : 0;
  const libelle = "pourcentage" in part ? `Acompte de ${part.pourcentage} %` : `Acompte`;
  const reference = devis.numero ? ` sur le devis ${devis.numero}` : "";
  const bases = new Map<number, number>();
  lignes.forEach((l, i) => {
    const taux = avecTva ? l.tauxTva : 0;
    bases.set(taux, (bases.get(taux) ?? 0) + (totaux.lignes[i] ?? 0));
  });
  const contenu = depuisPiece(devis, "facture_acompte", reglages, aujourdhui);
  contenu.lignes = [...bases.entries()].map(([taux, base]) => ({
    designation: libelle + reference,
    detail: bases.size > 1 ? `Part au taux de TVA ${taux} %` : "",
    quantite: 1,
    unite: "forfait",
    prixUnitaire: arrondirMontant(base * ratio, devise),
    remise: 0,
    tauxTva: taux,
  }));
  return { contenu, pieceLiee: devis.id, origine: devis.origine };
}

/** A credit note for the whole of an issued invoice; its lines can be reduced for a partial one. */
export function avoirDepuisFacture(facture: Piece, reglages: ReglagesPiece, aujourdhui: string): NouveauBrouillon {
  const contenu = depuisPiece(facture, "avoir", reglages, aujourdhui);
  contenu.objet = `Avoir sur la facture ${facture.numero}`;
  return { contenu, pieceLiee: facture.id, origine: facture.origine };
}

/** A copy of any piece as a new draft of the same kind. */
export function dupliquerPiece(source: Piece, reglages: ReglagesPiece, aujourdhui: string): NouveauBrouillon {
  const type = source.contenu.type === "avoir" ? "facture" : source.contenu.type;
  return { contenu: depuisPiece(source, type, reglages, aujourdhui), pieceLiee: "", origine: source.origine };
}
