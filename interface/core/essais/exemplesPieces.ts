/** Pieces for tests and benches: a seller, and a piece of any number of lines. */
import type { ContenuPiece, Vendeur } from "../pieces/piece";
import type { TypePiece } from "../pieces/types";

export const VENDEUR_EXEMPLE: Vendeur = {
  nom: "Studio Awa Numérique",
  formeJuridique: "Entreprise individuelle",
  adresse: "12 rue Mbemba, Poto-Poto",
  boitePostale: "BP 1450",
  ville: "Brazzaville",
  pays: "République du Congo",
  telephone: "+242 06 612 34 56",
  email: "contact@studio-awa.cg",
  rccm: "CG-BZV-01-2026-A10-00123",
  libelleIdentifiantFiscal: "NIU",
  identifiantFiscal: "M2026000012345",
  regimeFiscal: "Forfait",
  banque: "BGFI Bank Congo — CG39 3001 2000 0012 3456 7890 123",
  mobileMoney: ["MTN MoMo +242 06 612 34 56", "Airtel Money +242 05 512 34 56"],
  logo: "",
  signature: "",
  cachet: "",
};

export function contenuExemple(type: TypePiece, nombreLignes: number, avecTva = false): ContenuPiece {
  return {
    type,
    client: {
      ficheId: "",
      nom: "Pharmacie de la Paix",
      contact: "Dr Mireille Okemba",
      telephone: "+242 06 700 11 22",
      adresse: "Avenue de la Paix, Brazzaville",
      identifiantFiscal: "M2025000098765",
    },
    lignes: Array.from({ length: nombreLignes }, (_, i) => ({
      designation: `Prestation ${i + 1}`,
      detail: i === 0 ? "Maquettes, intégration et mise en ligne" : "",
      quantite: 1 + (i % 3),
      unite: "jour",
      prixUnitaire: 45_000,
      remise: i === 0 ? 10 : 0,
      tauxTva: avecTva ? 18 : 0,
    })),
    devise: "FCFA",
    avecTva,
    dateEmission: "2026-12-14",
    echeance: type === "devis" ? "2027-01-13" : "2026-12-29",
    mentions: {
      tva: "TVA non applicable",
      conditions: "Paiement à 15 jours.",
      retard: "Intérêts de retard au taux légal.",
    },
    objet: "Site vitrine et chatbot WhatsApp",
    acomptesDeduits: [],
  };
}
