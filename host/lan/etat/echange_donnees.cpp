#include "etat/echange_donnees.hpp"

#include <utility>

#include "etat/champs_registres.hpp"
#include "etat/controle_piece.hpp"
#include "etat/sessions.hpp"
#include "http/reponse_http.hpp"

namespace zivaro::lan {
namespace {

void remplacerTexte(const nlohmann::json& snapshot, const char* cle, std::string& champ) {
  auto it = snapshot.find(cle);
  if (it != snapshot.end() && it->is_string()) champ = it->get<std::string>();
}

template <class Element>
std::vector<Element> elements(const nlohmann::json& liste) {
  return std::vector<Element>(liste.begin(), liste.end());
}

}  // namespace

void rejouerMutation(EtatWifi& etat, const nlohmann::json& mutation) {
  const std::string table = texteMembre(mutation, "table");
  const std::string type = texteMembre(mutation, "type");
  if (type == "upsert") {
    auto record = mutation.find("record");
    if (record == mutation.end()) return;
    const std::string id = texteMembre(*record, "id");
    etat.tables[table].remplacerOuAjouter(*record, id);
  } else if (type == "paiement") {
    auto record = mutation.find("record");
    if (record != mutation.end()) etat.tables[table].remplacerOuAjouter(*record, texteMembre(*record, "id"));
  } else if (type == "emettre") {
    // Still waiting in the new copy, unless the principal has moved past that version.
    TableEnregistrements& pieces = etat.tables[table];
    const std::string id = texteMembre(mutation, "id");
    const nlohmann::json* piece = pieces.trouver(id);
    std::uint64_t demandee = 0;
    std::uint64_t actuelle = 0;
    if (piece && texteMembre(*piece, "etat") == "brouillon" && entierPositif(mutation, "version", demandee) &&
        entierPositif(*piece, "version", actuelle) && demandee == actuelle) {
      nlohmann::json marquee = *piece;
      marquee["emissionDemandee"] = demandee;
      pieces.remplacerOuAjouter(std::move(marquee), id);
    }
  } else if (type == "delete") {
    auto it = etat.tables.find(table);
    if (it == etat.tables.end()) it = etat.tables.emplace(table, TableEnregistrements(nlohmann::json::array())).first;
    it->second.supprimer(texteMembre(mutation, "id"));
  }
}

SnapshotPrepare preparerSnapshot(nlohmann::json snapshot) {
  SnapshotPrepare prepare;
  if (snapshot.is_object()) {
    if (auto it = snapshot.find("tables"); it != snapshot.end() && it->is_object()) {
      prepare.tables.emplace();
      for (auto& [nom, valeur] : it->items()) {
        if (!estTableRelayee(nom)) continue;  // never relayed, so never kept
        // Serialised here, outside the lock, so that the next snapshot answer only concatenates.
        auto [table, ajoutee] = prepare.tables->emplace(nom, TableEnregistrements(std::move(valeur)));
        table->second.texte();
      }
      snapshot.erase(it);
    }
  }
  prepare.membres = std::move(snapshot);
  return prepare;
}

void appliquerSnapshot(EtatWifi& etat, SnapshotPrepare& prepare) {
  const nlohmann::json& snapshot = prepare.membres;
  if (snapshot.is_object()) {
    remplacerTexte(snapshot, "app_nom", etat.app_nom);
    remplacerTexte(snapshot, "app_version", etat.app_version);
    remplacerTexte(snapshot, "identifiant_paquet", etat.identifiant_paquet);
    if (auto it = snapshot.find("structure"); it != snapshot.end() && it->is_object()) etat.structure = *it;
    if (auto it = snapshot.find("comptes"); !etat.comptes_modifies && it != snapshot.end() && it->is_array()) {
      etat.comptes = elements<Compte>(*it);
      revoquerSessionsSansCompteActif(etat);
    }
    if (auto it = snapshot.find("invitations"); !etat.invitations_modifiees && it != snapshot.end() && it->is_array()) {
      etat.invitations = elements<Invitation>(*it);
    }
    if (prepare.tables) {
      std::swap(etat.tables, *prepare.tables);
      for (const auto& mutation : etat.mutations) rejouerMutation(etat, mutation);
    }
    if (auto it = snapshot.find("tombstones"); it != snapshot.end() && it->is_array()) {
      etat.tombstones.remplacer(elements<nlohmann::json>(*it));
    }
  }
  ++etat.revision;
}

nlohmann::json tirerMutations(EtatWifi& etat, std::uint64_t maintenant) {
  nlohmann::json resultat = nlohmann::json::object();
  resultat["mutations"] = nlohmann::json(std::move(etat.mutations));
  etat.mutations.clear();
  resultat["comptes_maj"] = etat.comptes_modifies ? nlohmann::json(etat.comptes) : nlohmann::json();
  resultat["invitations_maj"] = etat.invitations_modifiees ? nlohmann::json(etat.invitations) : nlohmann::json();
  etat.comptes_modifies = false;
  etat.invitations_modifiees = false;
  resultat["sessions"] = sessionsActives(etat.sessions, maintenant);
  resultat["revision"] = etat.revision;
  return resultat;
}

std::size_t tailleTexteTables(EtatWifi& etat) {
  std::size_t taille = 2;
  for (auto& [nom, table] : etat.tables) {
    if (estTableRelayee(nom)) taille += nom.size() + table.texte().size() + 8;
  }
  return taille;
}

void ajouterTexteTables(std::string& sortie, EtatWifi& etat) {
  sortie += '{';
  bool premier = true;
  for (auto& [nom, table] : etat.tables) {
    if (!estTableRelayee(nom)) continue;
    if (!premier) sortie += ',';
    sortie += texteJson(nom);
    sortie += ':';
    sortie += table.texte();
    premier = false;
  }
  sortie += '}';
}

}  // namespace zivaro::lan
