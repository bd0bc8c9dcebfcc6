/** The record store: module records, tombstones, samples, restore and plain reads. */
export {
  NOM_BASE,
  VERSION_BASE,
  dansTransaction,
  fermerBase,
  ouvrirBase,
  type TransactionEcriture,
} from "./stockage/base";
export { dispositionBase, type DispositionTable } from "./stockage/disposition";
export { ecouterEcritures } from "./stockage/ecritures";
export { nouvelUuid } from "./stockage/identifiants";
export {
  ConflitEcriture,
  MESSAGE_CONFLIT_VERSION,
  MESSAGE_NON_APPLIQUE,
  enregistrerFiche,
  supprimerFiches,
  type BaseEcriture,
} from "./stockage/fiches";
export {
  CLE_TOMBSTONES,
  MAX_TOMBSTONES,
  appliquerTombstones,
  appliquerTombstonesDans,
  fusionnerListes,
  fusionnerTombstones,
  lireTombstones,
  lireTombstonesDe,
  type TombstonesAppliquees,
} from "./stockage/tombstones";
export { ajusterFormationDans, compterFiches, compterFichesFormation } from "./stockage/comptesFormation";
export { effacerExemples, genererExemples } from "./stockage/exemples";
export { restaurerBase, type ResultatRestauration } from "./stockage/restauration";
export { lirePiecesSauvegarde } from "./stockage/piecesSauvegarde";
export {
  ecrireEnregistrement,
  ecrireMeta,
  ecrireParametre,
  lireEnregistrement,
  lireMeta,
  lireParametre,
  lireTable,
  valeurPrise,
  valeursCommencantPar,
} from "./stockage/lectures";
export type { Fiche, Tombstone } from "./stockage/types";
