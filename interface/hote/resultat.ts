// Outcome of a platform operation; `message` is shown to the user as it is.
export interface ResultatOperation {
  ok: boolean;
  message: string;
}

export interface ResultatFichier extends ResultatOperation {
  chemin?: string;
}

export interface ResultatWhatsApp extends ResultatOperation {
  url: string;
}

// A saved file, on the desktop host or in the Android container.
export function fichierEnregistre(chemin: string): ResultatFichier {
  return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
}
