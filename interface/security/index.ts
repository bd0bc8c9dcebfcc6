/** Owner account, sign-in, lock and the faces shown before the shell. */
export { type Compte, lireComptes, trouverCompte } from "./compte";
export { connecterParPin, deciderDemarrage, type DecisionDemarrage, type ResultatConnexion } from "./connexion";
export { deriverSecretHex, genererSelHex, ITERATIONS_DERIVATION } from "./derivation";
export { creerProprietaire, construireStructure, verifierInstallation } from "./installation";
export { CLE_SESSION, ecrireSession, effacerSession, lireSession } from "./session";
export {
  PERIODE_CONTROLE_MS,
  SEUIL_APPAREIL_SECONDAIRE_MS,
  SEUIL_PRINCIPAL_MS,
  SurveillanceInactivite,
  type CauseExpiration,
} from "./surveillance";
export { RAISON_PAR_DEFAUT, RAISONS_VERROUILLAGE } from "./verrouillage";
export { droitsDuRole, libelleRole, type Droits, type Role } from "./roles";
export { EcranInstallation } from "./EcranInstallation";
export { EcranVerrouillage } from "./EcranVerrouillage";
export { EcranEquipe, type PropsEcranEquipe } from "./equipe/EcranEquipe";
export { lireInvitations } from "./equipe/invitationsStockees";
export { telephoneParDefaut } from "./equipe/telephone";
export type { Invitation } from "./equipe/invitation";
