/** Encrypted backups: the format, export and restore, and the settings screen's buttons. */
export { ActionsSauvegarde, type ProprietesActionsSauvegarde } from "./ActionsSauvegarde";
export { chiffrerSauvegarde, dechiffrerSauvegarde, deriverCleSauvegarde } from "./chiffrement";
export { exporterSauvegarde, restaurerSauvegarde } from "./operations";
