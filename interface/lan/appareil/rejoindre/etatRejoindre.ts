/** The join and sign-in screen's state and the operations that change it, as one pure reducer. */
import { chiffres, messageInvitationValidee } from "./reglesRejoindre";

export type Onglet = "code" | "connexion";

/** What the server said of the account, remembered between the two tabs. */
export interface CompteConnu {
  readonly sel: string;
  readonly aMotDePasse: boolean;
  readonly premierAcces: boolean;
}

export interface ChampsAcces {
  readonly motDePasse: string;
  readonly pin: string;
  readonly nouveauMotDePasse: string;
  readonly confirmationMotDePasse: string;
  readonly nouveauPin: string;
  readonly confirmationPin: string;
}

export interface EtatRejoindre {
  readonly onglet: Onglet;
  readonly code: string;
  readonly identifiant: string;
  /** Set by a validated invitation: the identifier is the invited account's. */
  readonly identifiantFige: boolean;
  readonly nom: string;
  readonly connu: CompteConnu | null;
  /** The invitation code the sign-in completes; empty outside an invitation. */
  readonly codeInvite: string;
  readonly champs: ChampsAcces;
  readonly info: string;
  readonly erreur: string;
  readonly occupe: boolean;
}

export type ActionRejoindre =
  | { readonly type: "onglet"; readonly onglet: Onglet }
  | { readonly type: "code"; readonly valeur: string }
  | { readonly type: "identifiant"; readonly valeur: string }
  | { readonly type: "champ"; readonly cle: keyof ChampsAcces; readonly valeur: string }
  | { readonly type: "effacerMessages" }
  | { readonly type: "erreur"; readonly message: string }
  | { readonly type: "occupe"; readonly occupe: boolean }
  | { readonly type: "compteConnu"; readonly compte: CompteConnu }
  | {
      readonly type: "invitationValidee";
      readonly identifiant: string;
      readonly nom: string;
      readonly compte: CompteConnu;
      readonly codeInvite: string;
    };

export function etatInitialRejoindre(inviteParam: string, messageInitial: string): EtatRejoindre {
  return {
    onglet: "code",
    code: chiffres(inviteParam),
    identifiant: "",
    identifiantFige: false,
    nom: "",
    connu: null,
    codeInvite: "",
    champs: {
      motDePasse: "",
      pin: "",
      nouveauMotDePasse: "",
      confirmationMotDePasse: "",
      nouveauPin: "",
      confirmationPin: "",
    },
    info: "",
    erreur: messageInitial,
    occupe: false,
  };
}

/** Passwords keep what is typed; the PIN fields only six digits. */
function valeurChamp(cle: keyof ChampsAcces, valeur: string): string {
  return cle === "motDePasse" || cle.endsWith("MotDePasse") ? valeur : chiffres(valeur);
}

export function reduireRejoindre(etat: EtatRejoindre, action: ActionRejoindre): EtatRejoindre {
  switch (action.type) {
    case "onglet":
      // Signing in by hand is for an account of its own: what an invitation brought is forgotten.
      return action.onglet === "connexion"
        ? { ...etat, erreur: "", onglet: "connexion", connu: null, codeInvite: "", identifiantFige: false }
        : { ...etat, erreur: "", onglet: action.onglet };
    case "code":
      return { ...etat, code: chiffres(action.valeur) };
    case "identifiant":
      // Another identifier is another account: its salt is asked for again.
      return { ...etat, identifiant: action.valeur, connu: null };
    case "champ":
      return { ...etat, champs: { ...etat.champs, [action.cle]: valeurChamp(action.cle, action.valeur) } };
    case "effacerMessages":
      return { ...etat, info: "", erreur: "" };
    case "erreur":
      return { ...etat, erreur: action.message };
    case "occupe":
      return { ...etat, occupe: action.occupe };
    case "compteConnu":
      return { ...etat, connu: action.compte };
    case "invitationValidee":
      return {
        ...etat,
        identifiant: action.identifiant,
        identifiantFige: true,
        nom: action.nom,
        connu: action.compte,
        codeInvite: action.codeInvite,
        info: messageInvitationValidee(action.nom, action.compte.premierAcces),
        onglet: "connexion",
      };
  }
}
