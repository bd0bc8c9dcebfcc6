// Values chosen by the maker. The WhatsApp prefix must stay the one the desktop host
// allows (host/src/fichiers/configuration.hpp), or its links are refused.
export const PREFIXE_WHATSAPP = "https://wa.me/";

// The maker's contact, reached when a share names no usable number.
export const NUMERO_WHATSAPP_DEFAUT = "+242 06 000 00 00";
