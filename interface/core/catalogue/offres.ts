import { compterFiches, compterStatut, formuleTotal, numerotation, sommeMontants } from "../formules";
import type { DefinitionModule } from "./types";

/** Catalogue of service packs. */
export const offres: DefinitionModule = {
  id: "module2",
  nom: "Catalogue des offres freelance (sites vitrines, apps Android, chatbots WhatsApp)",
  nomCourt: "Catalogue Offres",
  icone: "liste",
  table: "offres_services_dev",
  objetCentral: "Pack prestation",
  champs: [
    {
      cle: "code_offre",
      libelle: "Code offre",
      type: "texte",
      obligatoire: true,
      court: true,
      auto: numerotation("OFF"),
    },
    { cle: "intitule_offre", libelle: "Nom du pack / service", type: "texte", obligatoire: true },
    {
      cle: "categorie",
      libelle: "Gamme",
      type: "select",
      obligatoire: true,
      court: true,
      options: [
        "Sites vitrines PME",
        "Applications mobiles légères",
        "Chatbots WhatsApp & Automations",
        "Hébergement & Maintenance",
        "Audit & Formation digitale",
      ],
    },
    { cle: "delai_livraison", libelle: "Délai moyen", type: "texte", obligatoire: true, court: true },
    { cle: "quantite", libelle: "Unité facturée", type: "entier", obligatoire: true, court: true },
    { cle: "prix_unitaire", libelle: "Tarif indicatif", type: "montant", obligatoire: true, court: true },
    { cle: "montant_total", libelle: "Total pack", type: "calcule", court: true, calcule: formuleTotal },
    {
      cle: "statut",
      libelle: "Visibilité",
      type: "statut",
      obligatoire: true,
      court: true,
      options: ["Offre phare", "Disponible", "Sur devis personnalisé", "Archivée"],
    },
    {
      cle: "observations",
      libelle: "Livrables inclus (responsive, SSL, WhatsApp, formation) & hors périmètre",
      type: "textarea",
    },
  ],
  colonnes: ["code_offre", "intitule_offre", "categorie", "delai_livraison", "prix_unitaire", "statut"],
  triDefaut: { colonne: "code_offre", sens: "asc" },
  indicateurs: [
    { libelle: "Total total pack", estMontant: true, formule: sommeMontants("montant_total") },
    { libelle: "Catalogue Offres (Offre phare)", formule: compterStatut("Offre phare") },
    { libelle: "Total catalogue offres", formule: compterFiches },
  ],
  documents: [
    {
      id: "plaquette-tarifs-freelance-a4",
      nom: "Grille tarifaire officielle des prestations web, mobile et WhatsApp A4",
      format: "A4",
      signable: true,
    },
  ],
  parametres: [],
  exemples: [
    {
      code_offre: "OFF-ORB-001",
      intitule_offre: "Pack Site Vitrine PME Pro (5 à 7 pages + WhatsApp)",
      categorie: "Sites vitrines PME",
      delai_livraison: "10 jours ouvrés",
      quantite: 1,
      prix_unitaire: 250000,
      statut: "Offre phare",
      observations:
        "Design responsive mobile, SSL HTTPS, fiche Google Maps, bouton WhatsApp direct et 1 h de prise en main.",
    },
    {
      code_offre: "OFF-ORB-002",
      intitule_offre: "Pack Chatbot WhatsApp Business PME (Accueil + Catalogue + RDV)",
      categorie: "Chatbots WhatsApp & Automations",
      delai_livraison: "7 jours ouvrés",
      quantite: 1,
      prix_unitaire: 180000,
      statut: "Offre phare",
      observations:
        "Réponses automatiques 24/7, menus interactifs, qualification prospects et transfert conseiller humain.",
    },
    {
      code_offre: "OFF-ORB-003",
      intitule_offre: "Pack Application Mobile Android Légère (PME / Association)",
      categorie: "Applications mobiles légères",
      delai_livraison: "21 jours ouvrés",
      quantite: 1,
      prix_unitaire: 320000,
      statut: "Disponible",
      observations:
        "Application rapide hors ligne / synchronisée, APK signé, icône personnalisée et support lancement 30 jours.",
    },
  ],
};
