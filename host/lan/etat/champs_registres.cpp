/*
 * Holds the one catalogue of register tables and their typed fields, and finds a register by its
 * table name. The catalogue is built once, and every lookup returns a pointer into it, so callers
 * such as the record check walk the fields in the order listed here. Field keys, labels and table
 * names are views of string literals, which outlive any caller.
 */
#include "etat/champs_registres.hpp"

#include <algorithm>

namespace zivaro::lan {

const std::vector<Registre>& registres() {
  // A function-local static is built on the first call, once even across threads, and never
  // changed afterwards, so the returned reference and any pointer taken into it stay valid until
  // the program ends. Each of the five registers ends with a `statut` field and a long-text
  // `observations` field. The record check treats the `Calcule` fields (`montant_total`,
  // `reste_a_payer`) as numbers, like `Entier` and `Montant`.
  static const std::vector<Registre> catalogue = {
      {"projets_freelance",
       {
           {"numero_projet", "N° devis / projet", TypeChamp::Texte},
           {"date_debut", "Date démarrage", TypeChamp::Date},
           {"date_livraison", "Date livraison cible", TypeChamp::Date},
           {"nom_client", "Client PME / Commerce", TypeChamp::Texte},
           {"intitule_projet", "Livrable & périmètre", TypeChamp::Texte},
           {"type_mission", "Type de projet", TypeChamp::Choix},
           {"quantite", "Nb jalons / packs", TypeChamp::Entier},
           {"prix_unitaire", "Tarif unitaire", TypeChamp::Montant},
           {"montant_total", "Budget total", TypeChamp::Calcule},
           {"montant_verse", "Acompte / Encaissé", TypeChamp::Montant},
           {"reste_a_payer", "Reste à facturer", TypeChamp::Calcule},
           {"mode_paiement", "Paiement", TypeChamp::Choix},
           {"statut", "Avancement", TypeChamp::Statut},
           {"observations", "Stack technique, jalons validés (40 % acompte / 60 % livraison) & accès dépôt",
            TypeChamp::TexteLong},
       }},
      {"offres_services_dev",
       {
           {"code_offre", "Code offre", TypeChamp::Texte},
           {"intitule_offre", "Nom du pack / service", TypeChamp::Texte},
           {"categorie", "Gamme", TypeChamp::Choix},
           {"delai_livraison", "Délai moyen", TypeChamp::Texte},
           {"quantite", "Unité facturée", TypeChamp::Entier},
           {"prix_unitaire", "Tarif indicatif", TypeChamp::Montant},
           {"montant_total", "Total pack", TypeChamp::Calcule},
           {"statut", "Visibilité", TypeChamp::Statut},
           {"observations", "Livrables inclus (responsive, SSL, WhatsApp, formation) & hors périmètre",
            TypeChamp::TexteLong},
       }},
      {"hebergements_domaines",
       {
           {"code_service", "Réf. service", TypeChamp::Texte},
           {"date_echeance", "Date renouvellement", TypeChamp::Date},
           {"nom_client", "Client propriétaire", TypeChamp::Texte},
           {"domaine_service", "Domaine / Serveur / API", TypeChamp::Texte},
           {"type_service", "Nature", TypeChamp::Choix},
           {"quantite", "Nb mois / ans", TypeChamp::Entier},
           {"prix_unitaire", "Redevance unitaire", TypeChamp::Montant},
           {"montant_total", "Montant renouvellement", TypeChamp::Calcule},
           {"statut", "État", TypeChamp::Statut},
           {"observations", "Registrar / hébergeur, fréquence sauvegardes & alerte relance client",
            TypeChamp::TexteLong},
       }},
      {"clients_pme_dev",
       {
           {"code_client", "N° client", TypeChamp::Texte},
           {"nom_organisation", "PME / Commerce / Asso.", TypeChamp::Texte},
           {"type_structure", "Catégorie", TypeChamp::Choix},
           {"interlocuteur", "Décideur / Contact", TypeChamp::Texte},
           {"telephone", "WhatsApp / Tél.", TypeChamp::Texte},
           {"date_ajout", "Date premier contact", TypeChamp::Date},
           {"statut", "Relation", TypeChamp::Statut},
           {"observations", "Besoins numériques identifiés, budget estimé & historique échanges", TypeChamp::TexteLong},
       }},
      {"caisse_freelance_dev",
       {
           {"numero_piece", "N° facture / pièce", TypeChamp::Texte},
           {"date_operation", "Date opération", TypeChamp::Date},
           {"type_operation", "Nature", TypeChamp::Choix},
           {"libelle_operation", "Motif & référence", TypeChamp::Texte},
           {"montant", "Montant", TypeChamp::Montant},
           {"mode_paiement", "Canal", TypeChamp::Choix},
           {"reference_projet", "Réf. projet / service", TypeChamp::Texte},
           {"statut", "Statut", TypeChamp::Statut},
           {"observations", "Numéro reçu virement/MoMo, facture serveur ou note fiscale", TypeChamp::TexteLong},
       }},
  };
  return catalogue;
}

// The scan is linear over the five entries and compares the name byte for byte, so
// "Projets_freelance" or a name with a trailing space finds nothing.
const Registre* registreDe(std::string_view table) {
  const auto& tous = registres();
  auto it = std::find_if(tous.begin(), tous.end(), [&](const Registre& r) { return r.table == table; });
  // The pointer aims into the static catalogue, so it may be kept freely; null means the table is
  // not a register.
  return it == tous.end() ? nullptr : &*it;
}

}  // namespace zivaro::lan
