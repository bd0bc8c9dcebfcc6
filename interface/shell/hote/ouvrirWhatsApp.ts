import { NUMERO_WHATSAPP_DEFAUT, PREFIXE_WHATSAPP } from "./configuration";
import { hoteBureau, hoteMobile } from "./hotes";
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

async function parBureau(url: string): Promise<boolean> {
  const bureau = hoteBureau();
  if (!bureau) return false;
  try {
    await bureau("ouvrir_url_externe", { url });
    return true;
  } catch {
    return false;
  }
}

async function parMobile(url: string): Promise<boolean> {
  const mobile = hoteMobile();
  if (!mobile?.openWhatsApp) return false;
  try {
    await mobile.openWhatsApp(url);
    return true;
  } catch {
    return false;
  }
}

function parNavigateur(url: string): void {
  try {
    window.open(url, "_blank", "noopener,noreferrer");
  } catch {
    // The link is in the result; the screen can still show it.
  }
}

// Opens WhatsApp with a prepared message. Each route that fails hands over to the
// next; the user is always told to press Send.
export async function ouvrirWhatsApp(message: string, numero: string = NUMERO_WHATSAPP_DEFAUT): Promise<ResultatWhatsApp> {
  const url = lienWhatsApp(message, numero);
  if (!(await parBureau(url)) && !(await parMobile(url))) parNavigateur(url);
  return { ok: true, url, message: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp." };
}
