/**
 * The business's legal identity and billing settings: what quotes and invoices print and
 * how they are made. Laid over defaults like the rest of the profile, so that a profile
 * saved before these fields existed stays valid.
 */
import { PREFIXES_PAR_DEFAUT } from "../core/pieces/numerotation";
import type { TypePiece } from "../core/pieces/types";

export interface IdentiteLegale {
  formeJuridique: string;
  adresse: string;
  boitePostale: string;
  ville: string;
  telephone: string;
  email: string;
  /** RCCM number and place of registration, or the "entreprenant" declaration number. */
  rccm: string;
  lieuRccm: string;
  libelleIdentifiantFiscal: string;
  identifiantFiscal: string;
  regimeFiscal: string;
  centreImpots: string;
  banque: string;
  wave: string;
  mtnMomo: string;
  airtelMoney: string;
  orangeMoney: string;
  assujettiTva: boolean;
  /** Percentage as the owner typed it; prefilled with the common UEMOA/CEMAC rate. */
  tauxTva: number;
  delaiPaiementJours: number;
  mentionTva: string;
  mentionRetard: string;
  prefixes: Record<TypePiece, string>;
  /**
   * Whether this machine hands out numbers. Only one machine of a team should: the others
   * keep their pieces as drafts until a packet takes them to it.
   */
  emetNumeros: boolean;
}

/** Tax identifier's name by country; elsewhere "NIF". */
const LIBELLES_FISCAUX: Readonly<Record<string, string>> = {
  CM: "NIU",
  CG: "NIU",
  BF: "IFU",
  BJ: "IFU",
  CI: "NCC",
  SN: "NINEA",
};

export function libelleFiscalPays(paysCode: string): string {
  return LIBELLES_FISCAUX[paysCode] ?? "NIF";
}

export function identiteLegaleParDefaut(paysCode: string): IdentiteLegale {
  return {
    formeJuridique: "",
    adresse: "",
    boitePostale: "",
    ville: "",
    telephone: "",
    email: "",
    rccm: "",
    lieuRccm: "",
    libelleIdentifiantFiscal: libelleFiscalPays(paysCode),
    identifiantFiscal: "",
    regimeFiscal: "",
    centreImpots: "",
    banque: "",
    wave: "",
    mtnMomo: "",
    airtelMoney: "",
    orangeMoney: "",
    assujettiTva: false,
    tauxTva: 18,
    delaiPaiementJours: 30,
    mentionTva: "TVA non applicable",
    mentionRetard: "Intérêts de retard au taux légal.",
    prefixes: { ...PREFIXES_PAR_DEFAUT },
    emetNumeros: true,
  };
}

const objet = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

/** A stored identity over the defaults, each field taken only with its own type and range. */
export function completerIdentiteLegale(valeur: unknown, paysCode: string): IdentiteLegale {
  const defauts = identiteLegaleParDefaut(paysCode);
  if (!objet(valeur)) return defauts;
  const resultat: IdentiteLegale = { ...defauts };
  for (const cle of Object.keys(defauts) as (keyof IdentiteLegale)[]) {
    const v = valeur[cle];
    const d = defauts[cle];
    if (typeof d === "string" && typeof v === "string") (resultat[cle] as string) = v;
    else if (typeof d === "boolean" && typeof v === "boolean") (resultat[cle] as boolean) = v;
  }
  const nombre = (v: unknown, min: number, max: number, defaut: number) =>
    typeof v === "number" && Number.isFinite(v) && v >= min && v <= max ? v : defaut;
  resultat.tauxTva = nombre(valeur.tauxTva, 0, 100, defauts.tauxTva);
  resultat.delaiPaiementJours = Math.trunc(nombre(valeur.delaiPaiementJours, 0, 365, defauts.delaiPaiementJours));
  if (objet(valeur.prefixes)) {
    const stockes = valeur.prefixes;
    for (const type of Object.keys(defauts.prefixes) as TypePiece[]) {
      const p = stockes[type];
      if (typeof p === "string" && /^[A-Z0-9]{1,8}$/.test(p)) resultat.prefixes[type] = p;
    }
  }
  return resultat;
}

/** Mobile-money numbers as printed, operator first. */
export function numerosMobileMoney(identite: IdentiteLegale): string[] {
  const numeros: [string, string][] = [
    ["Wave", identite.wave],
    ["MTN MoMo", identite.mtnMomo],
    ["Airtel Money", identite.airtelMoney],
    ["Orange Money", identite.orangeMoney],
  ];
  return numeros.filter(([, n]) => n.trim() !== "").map(([operateur, n]) => `${operateur} ${n.trim()}`);
}
