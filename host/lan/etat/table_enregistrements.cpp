/*
 * Holds a record list as slots plus an id-to-slots index, each record's compact JSON text cached
 * beside it and the whole table's text cached until the next write. remplacerOuAjouter and
 * supprimer invalidate the table text; texte() and texteDe() fill the caches lazily; deletes leave
 * holes that compacterSiCreux sweeps by rebuilding slots and index together.
 */
#include "etat/table_enregistrements.hpp"

#include <utility>

#include "http/reponse_http.hpp"

namespace zivaro::lan {
namespace {

const std::string* idTexte(const nlohmann::json& enregistrement) {
  if (!enregistrement.is_object()) return nullptr;
  auto it = enregistrement.find("id");
  return it != enregistrement.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

TableEnregistrements::TableEnregistrements(nlohmann::json valeur) {
  if (!valeur.is_array()) {
    autre_ = std::move(valeur);
    return;
  }
  cases_.reserve(valeur.size());
  for (auto& enregistrement : valeur) ajouterCase(std::move(enregistrement));
}

void TableEnregistrements::ajouterCase(nlohmann::json valeur) {
  // A record without a string `id` gets a slot but no index entry, so it can never be found,
  // replaced or deleted by id.
  if (const std::string* id = idTexte(valeur)) index_[*id].push_back(cases_.size());
  cases_.push_back({std::move(valeur), {}, true});
}

const nlohmann::json* TableEnregistrements::trouver(const std::string& id) const {
  auto it = index_.find(id);
  // An index entry is created with one slot pushed and supprimer erases the whole entry, so
  // front() has a slot here.
  return it == index_.end() ? nullptr : &cases_[it->second.front()].valeur;
}

void TableEnregistrements::remplacerOuAjouter(nlohmann::json enregistrement, const std::string& id, std::string texte) {
  // Any write turns a non-list into a list: dropping autre_ leaves only the earlier slots (none
  // after the constructor's non-list path) plus this record.
  autre_.reset();
  texteValide_ = false;
  auto it = index_.find(id);
  if (it == index_.end()) {
    ajouterCase(std::move(enregistrement));
    cases_.back().texte = std::move(texte);
    return;
  }
  Case& c = cases_[it->second.front()];
  c.valeur = std::move(enregistrement);
  c.texte = std::move(texte);
}

std::optional<TableEnregistrements::TexteEnregistrement> TableEnregistrements::texteDe(const std::string& id) {
  auto it = index_.find(id);
  if (it == index_.end()) return std::nullopt;
  const std::size_t rang = it->second.front();
  Case& c = cases_[rang];
  if (c.texte.empty()) c.texte = texteJson(c.valeur);
  return TexteEnregistrement{&c.texte, rang};
}

void TableEnregistrements::supprimer(const std::string& id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  for (std::size_t i : it->second) {
    cases_[i].present = false;
    cases_[i].valeur = nullptr;
    cases_[i].texte.clear();
    ++trous_;
  }
  index_.erase(it);
  texteValide_ = false;
  compacterSiCreux();
}

// Deleted slots are kept as holes and swept once they are the majority, so a delete
// stays constant in amortised time.
void TableEnregistrements::compacterSiCreux() {
  // Sweeps only with at least 64 holes making up half the slots or more: 64 holes in 128 slots
  // sweep, 64 in 129 do not.
  if (trous_ < 64 || trous_ * 2 < cases_.size()) return;
  std::vector<Case> anciennes = std::move(cases_);
  cases_.clear();
  index_.clear();
  trous_ = 0;
  for (auto& c : anciennes) {
    if (!c.present) continue;
    std::string texte = std::move(c.texte);
    // Re-adding in the old order keeps texte() order unchanged and rebuilds each id's slot list
    // ascending.
    ajouterCase(std::move(c.valeur));
    cases_.back().texte = std::move(texte);
  }
}

const std::string& TableEnregistrements::texte() {
  if (texteValide_) return texte_;
  if (autre_) {
    texte_ = texteJson(*autre_);
  } else {
    // The first pass fills absent record texts and sums the sizes, two brackets plus one separator
    // per record, so the table text is allocated once.
    std::size_t taille = 2;
    for (auto& c : cases_) {
      if (!c.present) continue;
      if (c.texte.empty()) c.texte = texteJson(c.valeur);
      taille += c.texte.size() + 1;
    }
    texte_.clear();
    texte_.reserve(taille);
    texte_ += '[';
    bool premier = true;
    for (const auto& c : cases_) {
      if (!c.present) continue;
      if (!premier) texte_ += ',';
      texte_ += c.texte;
      premier = false;
    }
    texte_ += ']';
  }
  texteValide_ = true;
  return texte_;
}

nlohmann::json TableEnregistrements::versJson() const {
  if (autre_) return *autre_;
  nlohmann::json liste = nlohmann::json::array();
  for (const auto& c : cases_) {
    if (c.present) liste.push_back(c.valeur);
  }
  return liste;
}

}  // namespace zivaro::lan
