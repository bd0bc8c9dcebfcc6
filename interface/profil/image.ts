/** Importing a logo, signature or stamp image into the company profile. */
import { enregistrerProfil, type ResultatProfil } from "./profil";
import type { ChampImage, DrapeauImage, Structure } from "./structure";

export const MESSAGE_IMAGE_IMPORTEE = "Visuel importé et activé pour vos documents A4.";
export const MESSAGE_IMAGE_ILLISIBLE = "Impossible de charger ce fichier image.";

/** The file's content as a data URL, read by the page's own file reader. */
export function lireCommeDataUrl(fichier: Blob): Promise<string> {
  return new Promise((resoudre, rejeter) => {
    const lecteur = new FileReader();
    lecteur.onload = () =>
      typeof lecteur.result === "string" && lecteur.result !== ""
        ? resoudre(lecteur.result)
        : rejeter(new Error(MESSAGE_IMAGE_ILLISIBLE));
    lecteur.onerror = () => rejeter(lecteur.error ?? new Error(MESSAGE_IMAGE_ILLISIBLE));
    lecteur.readAsDataURL(fichier);
  });
}

/**
 * Reads the image, then saves the profile with it and its flag set. An
 * unreadable file changes nothing; a refused write is reported as any save.
 */
export async function importerImage(
  structure: Structure,
  fichier: Blob,
  champ: ChampImage,
  drapeau: DrapeauImage,
  utilisateur: string | undefined,
): Promise<ResultatProfil> {
  let dataUrl: string;
  try {
    dataUrl = await lireCommeDataUrl(fichier);
  } catch {
    return { ok: false, message: MESSAGE_IMAGE_ILLISIBLE };
  }
  return enregistrerProfil({ ...structure, [champ]: dataUrl, [drapeau]: true }, utilisateur, MESSAGE_IMAGE_IMPORTEE);
}
