import { hoteActif } from "./choixHote";
import { NUMERO_WHATSAPP_DEFAUT, PREFIXE_WHATSAPP } from "./configuration";
import type { ResultatWhatsApp } from "./resultat";

const SURROGAT_ISOLE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

// The click-to-chat link: the number's digits (the maker's when none are left) and
// the message percent-encoded as UTF-8.
export function lienWhatsApp(message: string, numero: string): string {
  const chiffres = numero.replace(/\D/g, "") || NUMERO_WHATSAPP_DEFAUT.replace(/\D/g, "");
  // encodeURIComponent throws on a lone surrogate; encode it as UTF-8 would (U+FFFD).
  const texte = encodeURIComponent(message.replace(SURROGAT_ISOLE, "\uFFFD"));
  return `${PREFIXE_WHATSAPP}${chiffres}?text=${texte}`;
}

// Opens WhatsApp with a prepared message. Each route that fails hands over to the
// next; the user is always told to press Send.
export async function ouvrirWhatsApp(
  message: string,
  numero: string = NUMERO_WHATSAPP_DEFAUT,
): Promise<ResultatWhatsApp> {
  const url = lienWhatsApp(message, numero);
  await hoteActif().ouvrirLien(url);
  return { ok: true, url, message: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp." };
}
