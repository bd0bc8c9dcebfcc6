import { compterFiches, compterStatut, dateAujourdhui, formuleTotal, numerotation, sommeMontants } from '../formules';
import type { DefinitionModule } from './types';

/** Domain, hosting, API and maintenance renewals. */
export const hebergements: DefinitionModule = {
  id: 'module3',
  nom: 'Suivi des noms de domaine, hébergements, API WhatsApp et maintenances',
  nomCourt: 'Hébergement & API',
  icone: 'calendrier',
  table: 'hebergements_domaines',
  objetCentral: 'Service technique',
  champs: [
    { cle: 'code_service', libelle: 'Réf. service', type: 'texte', obligatoire: true, court: true, auto: numerotation('HEB') },
    { cle: 'date_echeance', libelle: 'Date renouvellement', type: 'date', obligatoire: true, court: true, auto: dateAujourdhui },
    { cle: 'nom_client', libelle: 'Client propriétaire', type: 'texte', obligatoire: true },
    { cle: 'domaine_service', libelle: 'Domaine / Serveur / API', type: 'texte', obligatoire: true },
    {
      cle: 'type_service',
      libelle: 'Nature',
      type: 'select',
      obligatoire: true,
      court: true,
      options: [
        'Nom de domaine .com / .org',
        'Hébergement web / VPS',
        'API WhatsApp Cloud / Bot',
        'Certificat SSL & Sauvegardes',
        'Forfait maintenance mensuelle',
      ],
    },
    { cle: 'quantite', libelle: 'Nb mois / ans', type: 'entier', obligatoire: true, court: true },
    { cle: 'prix_unitaire', libelle: 'Redevance unitaire', type: 'montant', obligatoire: true, court: true },
    { cle: 'montant_total', libelle: 'Montant renouvellement', type: 'calcule', court: true, calcule: formuleTotal },
    {
      cle: 'statut',
      libelle: 'État',
      type: 'statut',
      obligatoire: true,
      court: true,
      options: ['Actif à jour', 'À renouveler sous 30 j', 'Facturé — En attente', 'Suspendu'],
    },
    {
      cle: 'observations',
      libelle: 'Registrar / hébergeur, fréquence sauvegardes & alerte relance client',
      type: 'textarea',
    },
  ],
  colonnes: ['code_service', 'date_echeance', 'nom_client', 'domaine_service', 'type_service', 'montant_total'],
  triDefaut: { colonne: 'date_echeance', sens: 'asc' },
  indicateurs: [
    { libelle: 'Total montant renouvellement', estMontant: true, formule: sommeMontants('montant_total') },
    { libelle: 'Hébergement & API (Actif à jour)', formule: compterStatut('Actif à jour') },
    { libelle: 'Total hébergement & api', formule: compterFiches },
  ],
  documents: [
    {
      id: 'echeancier-hebergements-api-a4',
      nom: 'Échéancier officiel des domaines, hébergements et API clients A4',
      format: 'A4',
      signable: true,
    },
  ],
  parametres: [],
  // The sample references use "SRV", not the numbering prefix.
  exemples: [
    {
      code_service: 'SRV-ORB-001',
      date_echeance: '15/12/2026',
      nom_client: 'Clinique Médicale Espoir',
      domaine_service: 'clinique.example + Hébergement Pro 1 an',
      type_service: 'Hébergement web / VPS',
      quantite: 1,
      prix_unitaire: 65000,
      statut: 'À renouveler sous 30 j',
      observations:
        "Certificat SSL Let's Encrypt auto + sauvegarde hebdomadaire ; facture de renouvellement envoyée.",
    },
    {
      code_service: 'SRV-ORB-002',
      date_echeance: '01/01/2027',
      nom_client: 'Pharmacie de la Paix',
      domaine_service: 'Webhook VPS + Maintenance Chatbot WhatsApp',
      type_service: 'Forfait maintenance mensuelle',
      quantite: 1,
      prix_unitaire: 30000,
      statut: 'Actif à jour',
      observations:
        'Supervision disponibilité webhook 99,9 % + mise à jour mensuelle des produits phares.',
    },
    {
      code_service: 'SRV-ORB-003',
      date_echeance: '20/11/2027',
      nom_client: 'Association Jeunesse Active',
      domaine_service: 'association.example + Stockage cloud API',
      type_service: 'Nom de domaine .com / .org',
      quantite: 1,
      prix_unitaire: 45000,
      statut: 'Actif à jour',
      observations:
        'Renouvellement annuel payé lors de la livraison APK ; DNS et emails pro configurés.',
    },
  ],
};
