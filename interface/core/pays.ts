/** Countries the company profile can take its currency and dialling code from. */

export interface Pays {
  readonly nom: string;
  readonly code: string;
  readonly indicatif: string;
  readonly devise: string;
  readonly deviseAffichee: string;
}

export const PAYS: readonly Pays[] = [
  { nom: "Cameroun", code: "CM", indicatif: "+237", devise: "XAF", deviseAffichee: "FCFA" },
  { nom: "République centrafricaine", code: "CF", indicatif: "+236", devise: "XAF", deviseAffichee: "FCFA" },
  { nom: "République du Congo", code: "CG", indicatif: "+242", devise: "XAF", deviseAffichee: "FCFA" },
  { nom: "Gabon", code: "GA", indicatif: "+241", devise: "XAF", deviseAffichee: "FCFA" },
  { nom: "Tchad", code: "TD", indicatif: "+235", devise: "XAF", deviseAffichee: "FCFA" },
  { nom: "Bénin", code: "BJ", indicatif: "+229", devise: "XOF", deviseAffichee: "FCFA" },
  { nom: "Burkina Faso", code: "BF", indicatif: "+226", devise: "XOF", deviseAffichee: "FCFA" },
  { nom: "Côte d'Ivoire", code: "CI", indicatif: "+225", devise: "XOF", deviseAffichee: "FCFA" },
  { nom: "Mali", code: "ML", indicatif: "+223", devise: "XOF", deviseAffichee: "FCFA" },
  { nom: "Niger", code: "NE", indicatif: "+227", devise: "XOF", deviseAffichee: "FCFA" },
  { nom: "Sénégal", code: "SN", indicatif: "+221", devise: "XOF", deviseAffichee: "FCFA" },
  { nom: "Togo", code: "TG", indicatif: "+228", devise: "XOF", deviseAffichee: "FCFA" },
  { nom: "République démocratique du Congo", code: "CD", indicatif: "+243", devise: "CDF", deviseAffichee: "CDF" },
];

/** Country by ISO code; an unknown code gives the Republic of the Congo. */
export function paysParCode(code: string | null | undefined): Pays {
  return PAYS.find((p) => p.code === code) ?? (PAYS[2] as Pays);
}

/** How a country reads in choice lists: name (dialling code — currency label). */
export function libelleChoixPays(pays: Pays): string {
  return pays.nom + " (" + pays.indicatif + " — " + pays.deviseAffichee + ")";
}

/** Profile settings that follow from the chosen country. */
export interface ReglagesPays {
  paysCode: string;
  devise: string;
  mentionsDroite: string;
}

export function reglagesPays(pays: Pays): ReglagesPays {
  return {
    paysCode: pays.code,
    devise: pays.deviseAffichee,
    mentionsDroite: pays.nom + "\n" + "Devise : " + pays.deviseAffichee + " (" + pays.devise + ")",
  };
}
