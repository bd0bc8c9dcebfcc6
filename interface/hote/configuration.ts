// Values chosen by the maker. The WhatsApp prefix must stay the one the desktop host
// allows (host/src/fichiers/configuration.hpp), or its links are refused.
export const PREFIXE_WHATSAPP = "https://wa.me/";

// The maker's WhatsApp assistance number, empty until the maker has one: screens and
// titles then leave its line out rather than show a number nobody answers.
export const NUMERO_WHATSAPP_EDITEUR = "";
