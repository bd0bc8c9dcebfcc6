/** The company profile: its fields, defaults and the rules that rewrite it. */
import { paysParCode, reglagesPays, villeApresChangementPays } from "../core/pays";
import {
  completerIdentiteLegale,
  identiteLegaleParDefaut,
  libelleFiscalPays,
  type IdentiteLegale,
} from "./identiteLegale";
import { imageDocumentLisible } from "./regleImage";

export interface Structure {
  nomOrganisme: string;
  niveaux: string[];
  paysCode: string;
  devise: string;
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
  /** What quotes and invoices print of the business and how they are made. */
  identiteLegale: IdentiteLegale;
}

/** Image fields and the flag that prints each one. */
export type ChampImage = "logoDataUrl" | "signatureDataUrl" | "cachetDataUrl";
export type DrapeauImage = "afficherLogo" | "apposerSignature" | "apposerCachet";

/** Printed under the signature when the profile names no function. */
export const FONCTION_SIGNATAIRE_PAR_DEFAUT = "Le Responsable";

/** Key of the profile's entry in the `parametres` table. */
export const CLE_STRUCTURE = "structure";

export function structureParDefaut(): Structure {
  return {
    nomOrganisme: "Mon Entreprise",
    niveaux: [],
    ...reglagesPays(paysParCode("CG")),
    villeSignature: "Brazzaville",
    signataireTitre: "",
    signataireNom: "",
    signataireFonction: FONCTION_SIGNATAIRE_PAR_DEFAUT,
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
    identiteLegale: identiteLegaleParDefaut("CG"),
  };
}

/**
 * A stored or received profile laid over the defaults. Each field is taken only with
 * the type it should have, so a damaged entry cannot put a number where a text is
 * printed, and an image only when the documents can draw it.
 */
export function completerStructure(valeur: unknown): Structure {
  const defauts = structureParDefaut();
  if (typeof valeur !== "object" || valeur === null || Array.isArray(valeur)) return defauts;
  const stockee = valeur as Record<string, unknown>;
  const texte = (cle: keyof Structure, defaut: string) =>
    typeof stockee[cle] === "string" ? (stockee[cle] as string) : defaut;
  const booleen = (cle: keyof Structure, defaut: boolean) =>
    typeof stockee[cle] === "boolean" ? (stockee[cle] as boolean) : defaut;
  const structure: Structure = {
    nomOrganisme: texte("nomOrganisme", defauts.nomOrganisme),
    niveaux: Array.isArray(stockee.niveaux)
      ? stockee.niveaux.filter((l): l is string => typeof l === "string")
      : defauts.niveaux,
    paysCode: texte("paysCode", defauts.paysCode),
    devise: texte("devise", defauts.devise),
    mentionsDroite: texte("mentionsDroite", defauts.mentionsDroite),
    villeSignature: texte("villeSignature", defauts.villeSignature),
    signataireTitre: texte("signataireTitre", defauts.signataireTitre),
    signataireNom: texte("signataireNom", defauts.signataireNom),
    signataireFonction: texte("signataireFonction", defauts.signataireFonction),
    afficherLogo: booleen("afficherLogo", defauts.afficherLogo),
    apposerSignature: booleen("apposerSignature", defauts.apposerSignature),
    apposerCachet: booleen("apposerCachet", defauts.apposerCachet),
    identiteLegale: defauts.identiteLegale,
  };
  structure.identiteLegale = completerIdentiteLegale(stockee.identiteLegale, structure.paysCode);
  for (const cle of ["logoDataUrl", "signatureDataUrl", "cachetDataUrl"] as const) {
    const image = texte(cle, "");
    if (imageDocumentLisible(image)) structure[cle] = image;
  }
  return structure;
}

/** The profile with the country's code, displayed currency and header mentions. */
export function appliquerPays(structure: Structure, code: string): Structure {
  const reglages = reglagesPays(paysParCode(code));
  const identite = structure.identiteLegale;
  // The tax identifier's name follows the country unless the owner typed another one.
  const libelle =
    identite.libelleIdentifiantFiscal === libelleFiscalPays(structure.paysCode)
      ? libelleFiscalPays(reglages.paysCode)
      : identite.libelleIdentifiantFiscal;
  return {
    ...structure,
    ...reglages,
    villeSignature: villeApresChangementPays(structure.villeSignature, structure.paysCode, code),
    identiteLegale: { ...identite, libelleIdentifiantFiscal: libelle },
  };
}
