/** Importing a logo, signature or stamp image into the company profile. */
import { preparerImage, type PreparateurImage } from "./preparerImage";
import { enregistrerProfil, type ResultatProfil } from "./profil";
import type { ChampImage, DrapeauImage, Structure } from "./structure";

export const MESSAGE_IMAGE_IMPORTEE = "Visuel importé et activé pour vos documents A4.";
export const MESSAGE_IMAGE_ILLISIBLE = "Impossible de charger ce fichier image.";

/**
 * Decodes and re-encodes the image, then saves the profile with it and its flag
 * set. The profile is read once the image is ready, so that edits made while a
 * large photo was being prepared are saved too. A file that is not an image
 * changes nothing; a refused write is reported as any save.
 */
export async function importerImage(
  lireStructure: () => Structure,
  fichier: Blob,
  champ: ChampImage,
  drapeau: DrapeauImage,
  utilisateur: string | undefined,
  preparer: PreparateurImage = preparerImage,
): Promise<ResultatProfil> {
  let dataUrl: string;
  try {
    dataUrl = await preparer(fichier);
  } catch {
    return { ok: false, message: MESSAGE_IMAGE_ILLISIBLE };
  }
  return enregistrerProfil(
    { ...lireStructure(), [champ]: dataUrl, [drapeau]: true },
    utilisateur,
    MESSAGE_IMAGE_IMPORTEE,
  );
}
