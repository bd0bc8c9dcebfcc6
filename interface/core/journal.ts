/** The audit journal: its chain rules and its reads and appends in the store. */
export {
  EMPREINTE_INITIALE,
  empreinteEntree,
  verifierChaine,
  type EntreeJournal,
  type ResultatVerification,
} from "./chaineJournal";
export {
  ajouterJournal,
  ajouterJournalDans,
  lireDernieresEntreesJournal,
  lireJournal,
  parcourirJournal,
  verifierJournal,
  type ProgresVerification,
} from "./stockage/journal";
export { verifierIntegrite, type ResultatIntegrite } from "./stockage/integrite";
