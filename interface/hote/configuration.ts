// Values chosen by the maker. The WhatsApp prefix must stay the one the desktop host
// allows (host/src/fichiers/configuration.hpp), or its links are refused.
export const PREFIXE_WHATSAPP = "https://wa.me/";

// The maker's contact, for "contact the publisher" only: a share passes it explicitly,
// never by default, so a client's or a collaborator's details cannot land in its chat.
export const NUMERO_WHATSAPP_EDITEUR = "+242 06 000 00 00";
