/*
 * Moves data between the principal and the local state. A published snapshot is first prepared
 * outside the lock: its tables or changes are parsed and their text cached. It is then applied to
 * EtatWifi, where devices' queued writes are replayed on top and the revision and change log
 * advance. The principal pulls those queued writes back with tirerMutations. Answers to devices
 * are written straight from each table's cached text, either whole or as modified and deleted
 * records for a list of keys.
 */
#include "etat/echange_donnees.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>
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

// The 0x1f separator keeps table "ab" with id "c" apart from table "a" with id "bc", as long as
// neither name holds that byte.
std::string cleTexte(const std::string& table, const std::string& id) { return table + '\x1f' + id; }

// The record a queued write is about: its `id`, or its record's for an upsert or a payment.
std::string cleMutation(const nlohmann::json& mutation) {
  // `emettre` and `delete` writes carry the id themselves; upserts and payments carry it in their
  // record.
  std::string id = texteMembre(mutation, "id");
  if (id.empty()) {
    if (auto record = mutation.find("record"); record != mutation.end()) id = texteMembre(*record, "id");
  }
  return cleTexte(texteMembre(mutation, "table"), id);
}

// An entry of `changements` as it may be applied; none when malformed or not relayed.
std::optional<ChangementPrepare> changementPrepare(nlohmann::json& entree) {
  if (!entree.is_object()) return std::nullopt;
  auto table = entree.find("table");
  auto id = entree.find("id");
  if (table == entree.end() || id == entree.end() || !table->is_string() || !id->is_string()) return std::nullopt;
  ChangementPrepare changement{{table->get<std::string>(), id->get<std::string>()}, std::nullopt, {}};
  if (!estTableRelayee(changement.cle.table) || changement.cle.id.empty()) return std::nullopt;
  auto record = entree.find("record");
  if (record == entree.end() || record->is_null()) return changement;
  // A record filed under another id than its own would be found under neither.
  if (!record->is_object() || texteMembre(*record, "id") != changement.cle.id) return std::nullopt;
  changement.texte = texteJson(*record);  // here, outside the lock
  changement.enregistrement = std::move(*record);
  return changement;
}

void appliquerChangements(EtatWifi& etat, std::vector<ChangementPrepare>& changements) {
  std::unordered_set<std::string> cles;
  for (auto& c : changements) {
    if (c.enregistrement) {
      // The table is created when missing, while a deletion on a missing table does nothing.
      etat.tables[c.cle.table].remplacerOuAjouter(std::move(*c.enregistrement), c.cle.id, std::move(c.texte));
    } else if (auto it = etat.tables.find(c.cle.table); it != etat.tables.end()) {
      it->second.supprimer(c.cle.id);
    }
    cles.insert(cleTexte(c.cle.table, c.cle.id));
  }
  // A write the principal has not pulled yet stays visible over what it published.
  for (const auto& mutation : etat.mutations) {
    // The replay comes after every change is applied, and only for the keys just changed;
    // replaying first would let the published record overwrite the device's write.
    if (cles.contains(cleMutation(mutation))) rejouerMutation(etat, mutation);
  }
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
    // An `emettre` for version 3 marks a draft still at version 3. Once the principal has
    // published version 4, or the piece is no longer a draft, the mark is not set.
    if (piece && texteMembre(*piece, "etat") == "brouillon" && entierPositif(mutation, "version", demandee) &&
        entierPositif(*piece, "version", actuelle) && demandee == actuelle) {
      nlohmann::json marquee = *piece;
      marquee["emissionDemandee"] = demandee;
      pieces.remplacerOuAjouter(std::move(marquee), id);
    }
  } else if (type == "delete") {
    auto it = etat.tables.find(table);
    // A delete on a missing table first creates the table empty, so the table exists afterwards.
    if (it == etat.tables.end()) it = etat.tables.emplace(table, TableEnregistrements(nlohmann::json::array())).first;
    it->second.supprimer(texteMembre(mutation, "id"));
  }
}

SnapshotPrepare preparerSnapshot(nlohmann::json snapshot) {
  SnapshotPrepare prepare;
  if (snapshot.is_object()) {
    // A `tables` object wins over `changements`: when both are present, the changes are not read.
    if (auto it = snapshot.find("tables"); it != snapshot.end() && it->is_object()) {
      prepare.tables.emplace();
      for (auto& [nom, valeur] : it->items()) {
        if (!estTableRelayee(nom)) continue;  // never relayed, so never kept
        // Serialised here, outside the lock, so that the next snapshot answer only concatenates.
        auto [table, ajoutee] = prepare.tables->emplace(nom, TableEnregistrements(std::move(valeur)));
        table->second.texte();
      }
    } else if (auto it = snapshot.find("changements"); it != snapshot.end() && it->is_array()) {
      prepare.changements.emplace();
      for (auto& entree : *it) {
        if (auto changement = changementPrepare(entree)) prepare.changements->push_back(std::move(*changement));
      }
    }
    // Both are erased so `membres` holds only the other members; a non-object snapshot is kept
    // whole and prepares neither tables nor changes.
    snapshot.erase("tables");
    snapshot.erase("changements");
  }
  prepare.membres = std::move(snapshot);
  return prepare;
}

void appliquerSnapshot(EtatWifi& etat, SnapshotPrepare& prepare) {
  const nlohmann::json& snapshot = prepare.membres;
  bool structureChangee = false;
  if (snapshot.is_object()) {
    remplacerTexte(snapshot, "app_nom", etat.app_nom);
    remplacerTexte(snapshot, "app_version", etat.app_version);
    remplacerTexte(snapshot, "identifiant_paquet", etat.identifiant_paquet);
    if (auto it = snapshot.find("structure");
        it != snapshot.end() && it->is_object() && texteJson(*it) != texteJson(etat.structure)) {
      etat.structure = *it;
      structureChangee = true;
    }
    // Skipped while the host holds account edits the principal has not pulled, so those edits are
    // not overwritten; after a replacement, revoquerSessionsSansCompteActif runs on the new list.
    if (auto it = snapshot.find("comptes"); !etat.comptes_modifies && it != snapshot.end() && it->is_array()) {
      etat.comptes = elements<Compte>(*it);
      revoquerSessionsSansCompteActif(etat);
    }
    if (auto it = snapshot.find("invitations"); !etat.invitations_modifiees && it != snapshot.end() && it->is_array()) {
      etat.invitations = elements<Invitation>(*it);
    }
    if (prepare.tables) {
      // After the swap the previous tables sit in the prepared snapshot, and every queued write is
      // replayed over the new ones.
      std::swap(etat.tables, *prepare.tables);
      for (const auto& mutation : etat.mutations) rejouerMutation(etat, mutation);
    } else if (prepare.changements) {
      appliquerChangements(etat, *prepare.changements);
    }
    if (auto it = snapshot.find("tombstones"); it != snapshot.end() && it->is_array()) {
      etat.tombstones.remplacer(elements<nlohmann::json>(*it));
    }
  }
  // The revision rises even when the snapshot was not an object: revision 7 becomes 8, and a
  // changed structure sets revision_structure to 8 too.
  ++etat.revision;
  if (structureChangee) etat.revision_structure = etat.revision;
  // A full copy resets the change log at the new revision. A partial one notes each changed key at
  // that revision, moving the keys out of the prepared changes.
  if (prepare.tables) {
    etat.changements.reinitialiser(etat.revision);
  } else if (prepare.changements) {
    for (auto& c : *prepare.changements)
      etat.changements.noter(etat.revision, std::move(c.cle.table), std::move(c.cle.id));
  }
}

nlohmann::json tirerMutations(EtatWifi& etat, std::uint64_t maintenant) {
  nlohmann::json resultat = nlohmann::json::object();
  // The queue is moved into the answer and then cleared, since a moved-from vector has no
  // guaranteed contents.
  resultat["mutations"] = nlohmann::json(std::move(etat.mutations));
  etat.mutations.clear();
  // Null unless edited locally; clearing the flags lets the next snapshot replace accounts and
  // invitations again.
  resultat["comptes_maj"] = etat.comptes_modifies ? nlohmann::json(etat.comptes) : nlohmann::json();
  resultat["invitations_maj"] = etat.invitations_modifiees ? nlohmann::json(etat.invitations) : nlohmann::json();
  etat.comptes_modifies = false;
  etat.invitations_modifiees = false;
  resultat["sessions"] = sessionsActives(etat.sessions, maintenant);
  resultat["revision"] = etat.revision;
  return resultat;
}

std::size_t tailleTexteTables(EtatWifi& etat) {
  // Counts the same relayed tables that ajouterTexteTables writes: 2 bytes for the braces, then
  // for each table its name and cached text plus a fixed 8 bytes.
  std::size_t taille = 2;
  for (auto& [nom, table] : etat.tables) {
    if (estTableRelayee(nom)) taille += nom.size() + table.texte().size() + 8;
  }
  return taille;
}

void ajouterTexteTables(std::string& sortie, EtatWifi& etat) {
  sortie += '{';
  bool premier = true;
  // Built by concatenating each relayed table's cached text, skipping the others, as
  // {"name":text,...}.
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

void ajouterTexteChangements(std::string& sortie, EtatWifi& etat, const std::vector<CleChangement>& cles) {
  struct Modifie {
    std::size_t rang;
    const std::string* texte;
  };
  // The maps key tables by views into `cles` and keep pointers into the tables' cached texts, so
  // neither may change while the answer is written. std::map also writes the tables sorted by
  // name.
  std::map<std::string_view, std::vector<Modifie>> modifies;
  std::map<std::string_view, std::vector<std::string_view>> supprimes;
  for (const auto& cle : cles) {
    if (!estTableRelayee(cle.table)) continue;
    std::optional<TableEnregistrements::TexteEnregistrement> present;
    // A key counts as modified when its table exists and texteDe finds the record, and as deleted
    // otherwise, including when its whole table is missing.
    if (auto table = etat.tables.find(cle.table); table != etat.tables.end()) present = table->second.texteDe(cle.id);
    if (present) {
      modifies[cle.table].push_back({present->rang, present->texte});
    } else {
      supprimes[cle.table].push_back(cle.id);
    }
  }
  // The answer takes the shape {"modifies":{table:[records]},"supprimes":{table:[ids]}}, and
  // either part may be empty.
  sortie += "{\"modifies\":{";
  bool premiereTable = true;
  for (auto& [nom, liste] : modifies) {
    // Sorting by rang writes a table's modified records in rank order instead of the order of the
    // keys.
    std::sort(liste.begin(), liste.end(), [](const Modifie& a, const Modifie& b) { return a.rang < b.rang; });
    if (!premiereTable) sortie += ',';
    sortie.append(texteJson(nom)).append(":[");
    for (std::size_t i = 0; i < liste.size(); ++i) {
      if (i) sortie += ',';
      sortie += *liste[i].texte;
    }
    sortie += ']';
    premiereTable = false;
  }
  sortie += "},\"supprimes\":{";
  premiereTable = true;
  for (const auto& [nom, ids] : supprimes) {
    if (!premiereTable) sortie += ',';
    sortie.append(texteJson(nom)).append(":[");
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (i) sortie += ',';
      sortie += texteJson(ids[i]);
    }
    sortie += ']';
    premiereTable = false;
  }
  sortie += "}}";
}

}  // namespace zivaro::lan
