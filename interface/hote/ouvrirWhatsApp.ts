import { hoteActif } from "./choixHote";
import { PREFIXE_WHATSAPP } from "./configuration";
import type { ResultatWhatsApp } from "./resultat";

const SURROGAT_ISOLE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

// International numbers have at least seven digits; fewer (a dialling code left alone
// in a pre-filled input, say) name nobody.
const CHIFFRES_MIN_NUMERO = 7;

// The click-to-chat link: the recipient's digits, or none at all so that WhatsApp lets
// the person choose the contact; the message percent-encoded as UTF-8.
export function lienWhatsApp(message: string, numero = ""): string {
  const chiffres = numero.replace(/\D/g, "");
  const destinataire = chiffres.length >= CHIFFRES_MIN_NUMERO ? chiffres : "";
  // encodeURIComponent throws on a lone surrogate; encode it as UTF-8 would (U+FFFD).
  const texte = encodeURIComponent(message.replace(SURROGAT_ISOLE, "\uFFFD"));
  return `${PREFIXE_WHATSAPP}${destinataire}?text=${texte}`;
}

// Opens WhatsApp with a prepared message, to `numero` when one is given, else with the
// text only. Each route that fails hands over to the next; the user is always told to
// press Send.
export async function ouvrirWhatsApp(message: string, numero = ""): Promise<ResultatWhatsApp> {
  const url = lienWhatsApp(message, numero);
  await hoteActif().ouvrirLien(url);
  return { ok: true, url, message: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp." };
}
