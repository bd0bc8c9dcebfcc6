/** Countries the company profile can take its currency and dialling code from. */

export interface Pays {
  readonly nom: string;
  readonly code: string;
  readonly indicatif: string;
  readonly devise: string;
  readonly deviseAffichee: string;
  /** Offered as the city of signature when the country is chosen. */
  readonly capitale: string;
}

export const PAYS: readonly Pays[] = [
  { nom: "Cameroun", code: "CM", indicatif: "+237", devise: "XAF", deviseAffichee: "FCFA", capitale: "Yaoundé" },
  {
    nom: "République centrafricaine",
    code: "CF",
    indicatif: "+236",
    devise: "XAF",
    deviseAffichee: "FCFA",
    capitale: "Bangui",
  },
  {
    nom: "République du Congo",
    code: "CG",
    indicatif: "+242",
    devise: "XAF",
    deviseAffichee: "FCFA",
    capitale: "Brazzaville",
  },
  { nom: "Gabon", code: "GA", indicatif: "+241", devise: "XAF", deviseAffichee: "FCFA", capitale: "Libreville" },
  {
    nom: "Guinée équatoriale",
    code: "GQ",
    indicatif: "+240",
    devise: "XAF",
    deviseAffichee: "FCFA",
    capitale: "Malabo",
  },
  { nom: "Tchad", code: "TD", indicatif: "+235", devise: "XAF", deviseAffichee: "FCFA", capitale: "N'Djamena" },
  { nom: "Bénin", code: "BJ", indicatif: "+229", devise: "XOF", deviseAffichee: "FCFA", capitale: "Porto-Novo" },
  {
    nom: "Burkina Faso",
    code: "BF",
    indicatif: "+226",
    devise: "XOF",
    deviseAffichee: "FCFA",
    capitale: "Ouagadougou",
  },
  {
    nom: "Côte d'Ivoire",
    code: "CI",
    indicatif: "+225",
    devise: "XOF",
    deviseAffichee: "FCFA",
    capitale: "Yamoussoukro",
  },
  { nom: "Guinée-Bissau", code: "GW", indicatif: "+245", devise: "XOF", deviseAffichee: "FCFA", capitale: "Bissau" },
  { nom: "Mali", code: "ML", indicatif: "+223", devise: "XOF", deviseAffichee: "FCFA", capitale: "Bamako" },
  { nom: "Niger", code: "NE", indicatif: "+227", devise: "XOF", deviseAffichee: "FCFA", capitale: "Niamey" },
  { nom: "Sénégal", code: "SN", indicatif: "+221", devise: "XOF", deviseAffichee: "FCFA", capitale: "Dakar" },
  { nom: "Togo", code: "TG", indicatif: "+228", devise: "XOF", deviseAffichee: "FCFA", capitale: "Lomé" },
  {
    nom: "République démocratique du Congo",
    code: "CD",
    indicatif: "+243",
    devise: "CDF",
    deviseAffichee: "CDF",
    capitale: "Kinshasa",
  },
];

/** Country by ISO code; an unknown code gives the Republic of the Congo. */
export function paysParCode(code: string | null | undefined): Pays {
  return PAYS.find((p) => p.code === code) ?? (PAYS[2] as Pays);
}

/**
 * The city of signature after a change of country: the new capital when the city is
 * empty or still the previous country's capital ("Fait à Brazzaville" on a Senegalese
 * document), otherwise the city the user typed.
 */
export function villeApresChangementPays(ville: string, ancienCode: string, nouveauCode: string): string {
  const actuelle = ville.trim().toLowerCase();
  const ancienne = paysParCode(ancienCode).capitale.toLowerCase();
  return actuelle === "" || actuelle === ancienne ? paysParCode(nouveauCode).capitale : ville;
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
