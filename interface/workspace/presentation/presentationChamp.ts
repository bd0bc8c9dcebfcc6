/** How a field is presented, worked out from its definition alone: labels, hint, tooltip, placeholder, width. */
import type { DefinitionChamp } from "../../core/catalogue/types";
import { libelleCourt, libelleSansDevise } from "./libelleCourt";

export interface PresentationChamp {
  readonly libelleCourt: string;
  /** Short label, with " *" when the field is required. */
  readonly libelleAffiche: string;
  readonly libelleComplet: string;
  readonly indication: string;
  readonly infobulle: string;
  readonly texteExemple: string;
  /** In em, from the shown label. */
  readonly largeurEstimee: number;
  /** May share a phone line with another field. */
  readonly demiColonne: boolean;
  /** In em: the least width its input needs to show what is typed in it. */
  readonly largeurMinimale: number;
}

const DEVISE_MOT = /(?<![A-Za-z0-9_])(?:FCFA|XAF|XOF|CDF|F CFA)(?![A-Za-z0-9_])/i;
const CLE_ARGENT = /montant|solde|total|part_|reste|arriere|avance|cout|prix/i;
const CLE_PAS_ARGENT = /moyenne|pct|pourcent/i;
const CODES_DEVISE = new Set(["FCFA", "XAF", "XOF", "CDF"]);
const CLE_TELEPHONE = /telephone|tel|whatsapp/i;
const LARGEUR_DEMI_COLONNE_MAX = 8.6;
const OPTION_COURTE_MAX = 20;

/** The telephone placeholder's example: a Congolese mobile number, the default country's. */
export const EXEMPLE_TELEPHONE = "Ex. +242 06 612 34 56";

/** A money field as far as the label goes: its short label carries the currency. */
export function estChampArgent(champ: DefinitionChamp): boolean {
  if (champ.type === "montant") return true;
  if (champ.type !== "calcule") return false;
  if (DEVISE_MOT.test(libelleComplet(champ))) return true;
  return CLE_ARGENT.test(champ.cle) && !CLE_PAS_ARGENT.test(champ.cle);
}

/** Telephone entry: a key naming a telephone, any case. */
export const estChampTelephone = (cle: string): boolean => CLE_TELEPHONE.test(cle);

export const libelleComplet = (champ: DefinitionChamp): string => champ.libelle || champ.cle;

/** The short label, with the currency in brackets for money fields. */
export function libelleCourtChamp(champ: DefinitionChamp, devise: string): string {
  const court = libelleCourt(libelleComplet(champ));
  return estChampArgent(champ) ? libelleSansDevise(court) + " (" + devise + ")" : court;
}

const majusculeInitiale = (texte: string): string => texte.charAt(0).toUpperCase() + texte.slice(1);

function indication(champ: DefinitionChamp, court: string): string {
  const entre = /\(([^)]*)\)/.exec(libelleComplet(champ))?.[1]?.trim() ?? "";
  if (entre !== "" && !CODES_DEVISE.has(entre.toUpperCase()) && entre.toLowerCase() !== "auto") {
    return majusculeInitiale(entre);
  }
  switch (champ.type) {
    case "montant":
      return "Chiffres uniquement (espaces auto)";
    case "calcule":
      return "Calcul automatique en temps réel";
    case "select":
    case "statut":
      return "Choisir une option";
    case "textarea":
      return "Notes facultatives";
    default:
      return "Renseigner : " + court.toLowerCase();
  }
}

function texteExemple(champ: DefinitionChamp, court: string): string {
  if (champ.type === "montant") return "Ex. 25 000";
  if (champ.type === "entier") return "Ex. 1";
  if (estChampTelephone(champ.cle)) return EXEMPLE_TELEPHONE;
  if (champ.type === "textarea") return "Précisions ou notes (facultatif)";
  return "Saisir " + court.toLowerCase();
}

const CAPITALES = new Set("ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÄÇÉÈÊËÎÏÔÖÙÛÜ");
const ETROITS = new Set("ilI1!.,;:'’|()[] ");
const MI_ETROITS = new Set("frtj-/");

function largeurCaractere(c: string): number {
  if ("MW@#%".includes(c)) return 0.92;
  if (CAPITALES.has(c)) return 0.68;
  if (c === "m" || c === "w") return 0.78;
  if (ETROITS.has(c)) return 0.32;
  if (MI_ETROITS.has(c)) return 0.42;
  return 0.56;
}

/** Estimated width of a text in em, rounded to two decimals. */
export function largeurEstimee(texte: string): number {
  const somme = [...texte].reduce((total, c) => total + largeurCaractere(c), 0);
  return Math.round(somme * 100) / 100;
}

function typeDemiColonne(champ: DefinitionChamp): boolean {
  switch (champ.type) {
    case "date":
    case "montant":
    case "entier":
    case "calcule":
    case "statut":
      return true;
    case "select":
      return (champ.options ?? []).every((o) => o.length <= OPTION_COURTE_MAX);
    case "texte":
      return champ.court === true;
    default:
      return false;
  }
}

/** Input padding and border, in em. */
const BORDS_SAISIE = 1.6;
/** The calendar button beside a date, in em. */
const BOUTON_CALENDRIER = 2.8;
/** The list's drop-down arrow. */
const FLECHE_LISTE = 1.6;

/**
 * What an input needs to stay readable: a date its ten characters and its calendar
 * button, a number its placeholder, a list its longest choice and its arrow (a row that
 * cannot hold it wraps; the form caps every width at the row's), a text a few words.
 */
function largeurMinimale(champ: DefinitionChamp, exemple: string): number {
  switch (champ.type) {
    case "date":
      return largeurEstimee("00/00/0000") + BOUTON_CALENDRIER + BORDS_SAISIE;
    case "montant":
    case "entier":
    case "calcule":
      return Math.max(6, largeurEstimee(exemple) + BORDS_SAISIE);
    case "select":
    case "statut": {
      const longue = Math.max(0, ...(champ.options ?? []).map(largeurEstimee));
      return Math.max(8, longue + 2 * BORDS_SAISIE + FLECHE_LISTE);
    }
    default:
      return 9;
  }
}

export function presenterChamp(champ: DefinitionChamp, devise: string): PresentationChamp {
  const court = libelleCourtChamp(champ, devise);
  const complet = libelleComplet(champ);
  const aide = indication(champ, court);
  const affiche = champ.obligatoire ? court + " *" : court;
  const largeur = largeurEstimee(affiche);
  const exemple = texteExemple(champ, court);
  return {
    libelleCourt: court,
    libelleAffiche: affiche,
    libelleComplet: complet,
    indication: aide,
    infobulle: complet + " — " + aide,
    texteExemple: exemple,
    largeurEstimee: largeur,
    demiColonne: typeDemiColonne(champ) && largeur <= LARGEUR_DEMI_COLONNE_MAX,
    largeurMinimale: largeurMinimale(champ, exemple),
  };
}
