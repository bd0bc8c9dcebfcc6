/** The WhatsApp reminder of a renewal falling due, and the client's number from the client register. */
import { formaterMontant } from "../nombres";
import { dateLisible } from "../pieces/format";
import { texteValeur } from "../texteValeur";
import type { Renouvellement } from "./tableauDeBord";

const plier = (t: string) => t.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase().trim();

export function texteRelance(r: Renouvellement, organisme: string, devise: string): string {
  const nature = texteValeur(r.fiche["type_service"]);
  const date = dateLisible(r.echeance);
  const quand = r.jours === 0 ? `aujourd'hui (${date})` : r.jours === 1 ? `demain (${date})` : `le ${date}`;
  return [
    `Bonjour ${r.client},`,
    `le renouvellement de *${r.domaine}*${nature ? ` (${nature})` : ""} arrive à échéance ${quand}.`,
    `Montant du renouvellement : *${formaterMontant(r.montant, devise)}*.`,
    "Merci de nous confirmer le renouvellement pour éviter toute interruption du service.",
    organisme,
  ]
    .filter((l) => l !== "")
    .join("\n");
}

/** The WhatsApp or phone number of the client whose organisation bears `nom`, or "". */
export function telephoneClient(nom: string, clients: readonly Readonly<Record<string, unknown>>[]): string {
  const cherche = plier(nom);
  if (!cherche) return "";
  const trouve = clients.find(
    (c) => c["est_formation"] !== true && plier(texteValeur(c["nom_organisation"])) === cherche,
  );
  return trouve ? texteValeur(trouve["telephone"]) : "";
}
