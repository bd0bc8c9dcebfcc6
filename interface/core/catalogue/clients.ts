import { compterFiches, compterStatut, dateAujourdhui, numerotation } from "../formules";
import type { DefinitionModule } from "./types";

/** Portfolio of client organisations; counts only, no amount. */
export const clients: DefinitionModule = {
  id: "module4",
  nom: "Portefeuille clients PME, commerces, associations et prospects digitaux",
  nomCourt: "Clients PME",
  icone: "client",
  table: "clients_pme_dev",
  objetCentral: "Fiche client PME",
  champs: [
    {
      cle: "code_client",
      libelle: "N° client",
      type: "texte",
      obligatoire: true,
      court: true,
      auto: numerotation("CLI"),
    },
    { cle: "nom_organisation", libelle: "PME / Commerce / Asso.", type: "texte", obligatoire: true },
    {
      cle: "type_structure",
      libelle: "Catégorie",
      type: "select",
      obligatoire: true,
      court: true,
      options: [
        "PME / Entreprise locale",
        "Commerce / Boutique",
        "Association / ONG",
        "Cabinet médical / Libéral",
        "École / Centre formation",
      ],
    },
    { cle: "interlocuteur", libelle: "Décideur / Contact", type: "texte", obligatoire: true, court: true },
    { cle: "telephone", libelle: "WhatsApp / Tél.", type: "texte", obligatoire: true, court: true },
    {
      cle: "date_ajout",
      libelle: "Date premier contact",
      type: "date",
      obligatoire: true,
      court: true,
      auto: dateAujourdhui,
    },
    {
      cle: "statut",
      libelle: "Relation",
      type: "statut",
      obligatoire: true,
      court: true,
      options: ["Client actif", "Sous maintenance", "Prospect chaud", "Projet livré"],
    },
    {
      cle: "observations",
      libelle: "Besoins numériques identifiés, budget estimé & historique échanges",
      type: "textarea",
    },
  ],
  colonnes: ["code_client", "nom_organisation", "type_structure", "interlocuteur", "telephone", "statut"],
  triDefaut: { colonne: "nom_organisation", sens: "asc" },
  indicateurs: [
    { libelle: "Clients PME (Client actif)", formule: compterStatut("Client actif") },
    { libelle: "Total clients pme", formule: compterFiches },
  ],
  documents: [
    {
      id: "portefeuille-clients-pme-a4",
      nom: "Portefeuille clients PME, commerces et associations A4",
      format: "A4",
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      code_client: "CLI-ORB-001",
      nom_organisation: "Clinique Médicale Espoir",
      type_structure: "Cabinet médical / Libéral",
      interlocuteur: "Dr Irène Lomba",
      telephone: "+242 06 111 22 33",
      date_ajout: "10/11/2026",
      statut: "Client actif",
      observations:
        "Très satisfaite du site vitrine ; souhaite envisager un rappel SMS/WhatsApp de rendez-vous au T1 2027.",
    },
    {
      code_client: "CLI-ORB-002",
      nom_organisation: "Pharmacie de la Paix",
      type_structure: "Commerce / Boutique",
      interlocuteur: "M. Didier Ngoma",
      telephone: "+242 05 444 55 66",
      date_ajout: "20/11/2026",
      statut: "Sous maintenance",
      observations: "Reçoit 60+ messages WhatsApp/jour ; le chatbot automatise horaires de garde et précommandes.",
    },
    {
      code_client: "CLI-ORB-003",
      nom_organisation: "Association Jeunesse Active",
      type_structure: "Association / ONG",
      interlocuteur: "Mme Carine Itoua",
      telephone: "+242 06 777 88 99",
      date_ajout: "01/11/2026",
      statut: "Projet livré",
      observations:
        "App mobile Android déployée auprès de 180 membres ; recommandation transmise à 2 autres associations.",
    },
  ],
};
