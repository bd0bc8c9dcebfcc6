// What the screens use to save, print, share and open WhatsApp.
export { octetsVersBase64, texteVersBase64, base64VersOctets } from "./base64";
export { NUMERO_WHATSAPP_EDITEUR, PREFIXE_WHATSAPP } from "./configuration";
export { enregistrerFichier } from "./enregistrerFichier";
export { avantFermetureFenetre } from "./fermetureFenetre";
export { hoteBureau, hoteMobile } from "./hotes";
export type { InvokeHote, ZivaroNative } from "./hotes";
export { imprimerDocument } from "./imprimerDocument";
export type { Orientation } from "./hote";
export { nomDossierApplication } from "./nomDossier";
export { lienWhatsApp, ouvrirWhatsApp } from "./ouvrirWhatsApp";
export { partagerFichier } from "./partagerFichier";
export { copierTexte } from "./pressePapiers";
export { rendPagesPdf, rendrePagesPdf } from "./rendrePagesPdf";
export type { ResultatFichier, ResultatOperation, ResultatWhatsApp } from "./resultat";
