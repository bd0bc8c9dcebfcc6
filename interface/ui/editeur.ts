// The publisher as the about screen and the training titles present it; values chosen by the maker.
import { NUMERO_WHATSAPP_EDITEUR } from "../hote/configuration";

export const EDITEUR = {
  nom: "ZIVARO",
  logo: "/medias/logos/zivaro.svg",
  slogan: "Des outils simples et fiables pour les entrepreneurs d'Afrique francophone.",
  titreSignataire: "Le Manager",
  nomSignataire: "Direction ZIVARO",
  /** Where titles are signed. */
  ville: "Brazzaville",
  signature: "/medias/signature-zivaro.svg",
  cachet: "/medias/cachet-zivaro.svg",
  // The host's allowed links name the same site (host/src/fichiers/configuration.hpp).
  portail: "www.zivaro.africa",
  /** Raster copies for the titles: the PDF writer takes PNG, not SVG. */
  titres: {
    logo: "/medias/titres/logo-zivaro.png",
    signature: "/medias/titres/signature-zivaro.png",
    cachet: "/medias/titres/cachet-zivaro.png",
  },
} as const;

/** "Assistance WhatsApp : …", or "" while the maker has no number: the line is then left out. */
export const LIGNE_ASSISTANCE = NUMERO_WHATSAPP_EDITEUR ? `Assistance WhatsApp : ${NUMERO_WHATSAPP_EDITEUR}` : "";
