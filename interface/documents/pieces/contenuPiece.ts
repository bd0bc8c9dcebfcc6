/** The wording of a commercial document: what its PDF prints, read from the piece. */
import { montantEnLettres } from "../../core/pieces/enLettres";
import { dateLisible } from "../../core/pieces/format";
import type { PieceFigee } from "../../core/pieces/piece";
import type { TypePiece } from "../../core/pieces/types";

/** A piece as printed: an issued piece's frozen copy, or a draft laid out the same way without a number. */
export type VuePiece = Omit<PieceFigee, "empreinte">;

const TITRES: Readonly<Record<TypePiece, string>> = {
  devis: "DEVIS",
  facture: "FACTURE",
  facture_acompte: "FACTURE D'ACOMPTE",
  avoir: "AVOIR",
};

/** "FACTURE N° FAC-2026-0001"; a draft has no number yet. */
export function titrePiece(vue: VuePiece): string {
  const titre = TITRES[vue.contenu.type];
  return vue.numero ? `${titre} N° ${vue.numero}` : `${titre} (brouillon)`;
}

/** Issue date and, for quotes, the validity date or, for the others, the due date. */
export function lignesDates(vue: VuePiece): [string, string][] {
  const { type, dateEmission, echeance } = vue.contenu;
  const lignes: [string, string][] = [["Date d'émission", dateLisible(dateEmission) || "—"]];
  if (echeance !== "")
    lignes.push([
      type === "devis" ? "Valable jusqu'au" : type === "avoir" ? "Date" : "Échéance",
      dateLisible(echeance),
    ]);
  return type === "avoir" ? lignes.slice(0, 1) : lignes;
}

const ARRETE: Readonly<Record<TypePiece, string>> = {
  devis: "Arrêté le présent devis",
  facture: "Arrêtée la présente facture",
  facture_acompte: "Arrêtée la présente facture d'acompte",
  avoir: "Arrêté le présent avoir",
};

/** "Arrêtée la présente facture à la somme de deux cent mille francs CFA." */
export function phraseArrete(vue: VuePiece): string {
  return `${ARRETE[vue.contenu.type]} à la somme de ${montantEnLettres(vue.netAPayer, vue.contenu.devise)}.`;
}

/** "Document.pdf" name: the number, else the kind and the client. */
export function nomFichierPiece(vue: VuePiece): string {
  const base = vue.numero || `${TITRES[vue.contenu.type]}-brouillon-${vue.contenu.client.nom}`;
  return (
    base
      .replace(/[^\p{L}\p{N}._-]+/gu, "-")
      .replace(/-+/g, "-")
      .replace(/^-|-$/g, "") + ".pdf"
  );
}

/** Seller lines under its name: legal form, address, registration, tax identifier, contacts. */
export function lignesVendeur(vue: VuePiece): string[] {
  const v = vue.vendeur;
  const adresse = [v.adresse, v.boitePostale, v.ville, v.pays].filter((t) => t.trim() !== "").join(", ");
  const lignes = [
    v.formeJuridique,
    adresse,
    v.rccm ? `RCCM : ${v.rccm}` : "",
    v.identifiantFiscal ? `${v.libelleIdentifiantFiscal || "Identifiant fiscal"} : ${v.identifiantFiscal}` : "",
    v.regimeFiscal ? `Régime : ${v.regimeFiscal}` : "",
    [v.telephone, v.email].filter((t) => t.trim() !== "").join(" · "),
  ];
  return lignes.filter((l) => l.trim() !== "");
}

export function lignesClient(vue: VuePiece): string[] {
  const c = vue.contenu.client;
  return [
    c.contact ? `À l'attention de ${c.contact}` : "",
    c.adresse,
    c.telephone ? `Tél. : ${c.telephone}` : "",
    c.identifiantFiscal ? `Identifiant fiscal : ${c.identifiantFiscal}` : "",
  ].filter((l) => l.trim() !== "");
}

/** How to pay: bank details and mobile-money numbers, then the terms and the late-payment mention. */
export function lignesReglement(vue: VuePiece): string[] {
  if (vue.contenu.type === "avoir" || vue.contenu.type === "devis")
    return [vue.contenu.mentions.conditions].filter(Boolean);
  const v = vue.vendeur;
  return [
    vue.contenu.mentions.conditions,
    v.banque ? `Virement : ${v.banque}` : "",
    ...v.mobileMoney.map((m) => `Mobile money : ${m}`),
    vue.contenu.mentions.retard,
  ].filter((l) => l.trim() !== "");
}
