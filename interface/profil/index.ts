/** The company profile: defaults, load, save, country and images. */
export {
  CLE_STRUCTURE,
  appliquerPays,
  completerStructure,
  structureParDefaut,
  type ChampImage,
  type DrapeauImage,
  type Structure,
} from "./structure";
export { MESSAGE_PROFIL_ENREGISTRE, chargerProfil, enregistrerProfil, type ResultatProfil } from "./profil";
export { MESSAGE_IMAGE_ILLISIBLE, MESSAGE_IMAGE_IMPORTEE, importerImage } from "./image";
