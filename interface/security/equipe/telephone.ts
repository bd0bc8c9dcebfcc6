import { paysParCode } from "../../core/pays";

/** The "N° WhatsApp" preset: the country's dialling code and a space ("+242 " by default). */
export function telephoneParDefaut(paysCode: string | undefined): string {
  return paysParCode(paysCode).indicatif + " ";
}
