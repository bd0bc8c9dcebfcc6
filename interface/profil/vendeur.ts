/** What a new piece takes from the profile: the seller as printed and the default mentions. */
import { paysParCode } from "../core/pays";
import type { MentionsPiece, Vendeur } from "../core/pieces/piece";
import { numerosMobileMoney } from "./identiteLegale";
import type { Structure } from "./structure";

/** The seller block of a piece; images only when the profile prints them. */
export function vendeurDepuisProfil(structure: Structure): Vendeur {
  const id = structure.identiteLegale;
  const rccm = [id.rccm.trim(), id.lieuRccm.trim()].filter(Boolean).join(" — ");
  return {
    nom: structure.nomOrganisme,
    formeJuridique: id.formeJuridique,
    adresse: id.adresse,
    boitePostale: id.boitePostale,
    ville: id.ville || structure.villeSignature,
    pays: paysParCode(structure.paysCode).nom,
    telephone: id.telephone,
    email: id.email,
    rccm,
    libelleIdentifiantFiscal: id.libelleIdentifiantFiscal,
    identifiantFiscal: id.identifiantFiscal,
    regimeFiscal: [id.regimeFiscal.trim(), id.centreImpots.trim()].filter(Boolean).join(" — "),
    banque: id.banque,
    mobileMoney: numerosMobileMoney(id),
    logo: structure.afficherLogo ? (structure.logoDataUrl ?? "") : "",
    signature: structure.apposerSignature ? (structure.signatureDataUrl ?? "") : "",
    cachet: structure.apposerCachet ? (structure.cachetDataUrl ?? "") : "",
  };
}

export function mentionsDepuisProfil(structure: Structure): MentionsPiece {
  const id = structure.identiteLegale;
  return {
    tva: id.mentionTva,
    conditions: id.delaiPaiementJours > 0 ? `Paiement à ${id.delaiPaiementJours} jours.` : "Paiement à réception.",
    retard: id.mentionRetard,
  };
}
