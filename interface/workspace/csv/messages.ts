/** What the list says after a CSV export or import. */

export const MESSAGE_AUCUNE_DONNEE = "Le fichier CSV ne contient aucune donnée à importer.";
export const REFUS_IMPORT_CSV = "Rôle Lecteur : import CSV refusé.";
export const MESSAGE_CSV_INDISPONIBLE = "Le module CSV n'a pas pu être chargé. Vérifiez la connexion, puis réessayez.";
export const MESSAGE_CSV_ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

export const messageExportCsv = (lignes: number, messageFichier: string): string =>
  `${lignes} ligne(s) CSV exportée(s). ${messageFichier}`;

/** The count saved is always told, so that after a failure a retry does not double the rows. */
export const messageImportCsv = (enregistrees: number, echec?: string): string =>
  `${enregistrees} ligne(s) importée(s) depuis le fichier CSV.` + (echec ? ` ${echec}` : "");

export const messageEnteteInconnu = (registre: string): string =>
  `Aucune colonne de ce fichier ne correspond à un champ du registre « ${registre} » : la première ligne doit ` +
  "porter les libellés ou les clés des champs. Rien n'a été importé.";

export const messageLigneRefusee = (ligne: number, raison: string): string =>
  `Ligne ${ligne} du fichier CSV : ${raison} Rien n'a été importé.`;

/** Rows saved before the user stopped the import stay, and are told. */
export const messageImportAnnule = (enregistrees: number): string =>
  `Import CSV annulé : ${enregistrees} ligne(s) importée(s) avant l'arrêt, gardée(s).`;
