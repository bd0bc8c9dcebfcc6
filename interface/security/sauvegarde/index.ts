/** Encrypted backups: the format, export and restore, and the settings screen's buttons. */
export { ActionsSauvegarde, type ProprietesActionsSauvegarde } from "./ActionsSauvegarde";
export { chiffrementDisponible, chiffrerSauvegarde, dechiffrerSauvegarde, deriverCleSauvegarde } from "./chiffrement";
export { ITERATIONS_SAUVEGARDE, type Enveloppe } from "./enveloppe";
export { exporterSauvegarde, nomFichierSauvegarde, restaurerSauvegarde } from "./operations";
