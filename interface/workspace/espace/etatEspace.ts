/** The module workspace's view state and the operations that change it, as one pure reducer. */
import type { Edition, VueEspace } from "../titreVue";

export interface EtatEspace {
  readonly vue: VueEspace;
  /** The record open in the form; null outside the form. */
  readonly edition: Edition | null;
  /** `enAttente`: tells of a write kept on this device, true only until the device has sent it. */
  readonly message: { readonly texte: string; readonly erreur: boolean; readonly enAttente?: boolean } | null;
  /** The open form holds input not yet saved. */
  readonly sale: boolean;
  /** The "unsaved changes" dialog is open. */
  readonly protection: boolean;
  /** The list's tool panel is open. */
  readonly outils: boolean;
  /** The record whose action sheet is open (phone list). */
  readonly feuille: string | null;
}

export type ActionEspace =
  | { readonly type: "informer"; readonly texte: string; readonly erreur: boolean; readonly enAttente?: boolean }
  | { readonly type: "effacerMessage" }
  /** The device's queued writes all reached the principal. */
  | { readonly type: "fileEnvoyee" }
  | { readonly type: "outils"; readonly ouverts: boolean }
  | { readonly type: "feuille"; readonly id: string | null }
  | { readonly type: "sale"; readonly sale: boolean }
  | { readonly type: "protection"; readonly ouverte: boolean }
  | { readonly type: "ouvrirFormulaire"; readonly edition: Edition }
  | { readonly type: "ouvrirFiche" }
  | { readonly type: "fermerVue" }
  | { readonly type: "ficheDisparue" };

export const ETAT_ESPACE_INITIAL: EtatEspace = {
  vue: "liste",
  edition: null,
  message: null,
  sale: false,
  protection: false,
  outils: false,
  feuille: null,
};

/** Closing the form with unsaved input waits for the user's answer in the dialog. */
export function fermetureRetenue(etat: EtatEspace, force: boolean): boolean {
  return !force && etat.vue === "formulaire" && etat.sale;
}

export function reduireEspace(etat: EtatEspace, action: ActionEspace): EtatEspace {
  switch (action.type) {
    case "informer":
      return { ...etat, message: { texte: action.texte, erreur: action.erreur, enAttente: action.enAttente } };
    case "effacerMessage":
      return { ...etat, message: null };
    case "fileEnvoyee":
      return etat.message?.enAttente ? { ...etat, message: null } : etat;
    case "outils":
      return etat.outils === action.ouverts ? etat : { ...etat, outils: action.ouverts };
    case "feuille":
      return etat.feuille === action.id ? etat : { ...etat, feuille: action.id };
    case "sale":
      return etat.sale === action.sale ? etat : { ...etat, sale: action.sale };
    case "protection":
      return etat.protection === action.ouverte ? etat : { ...etat, protection: action.ouverte };
    case "ouvrirFormulaire":
      // The form starts clean: the list's panels and its last message go.
      return { ...etat, feuille: null, outils: false, message: null, edition: action.edition, vue: "formulaire" };
    case "ouvrirFiche":
      return { ...etat, feuille: null, outils: false, vue: "fiche" };
    case "fermerVue":
      return { ...etat, sale: false, protection: false, vue: "liste", edition: null };
    case "ficheDisparue":
      return etat.vue === "fiche" ? { ...etat, vue: "liste" } : etat;
  }
}
