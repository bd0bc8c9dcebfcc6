#include "etat/etat_wifi.hpp"

#include <utility>

namespace zivaro::lan {
namespace {

std::string cleTombstone(const nlohmann::json& t) {
  if (!t.is_object()) return {};
  auto table = t.find("table");
  auto id = t.find("id");
  if (table == t.end() || id == t.end() || !table->is_string() || !id->is_string()) return {};
  return table->get<std::string>() + '\x1f' + id->get<std::string>();
}

}  // namespace

void ListeOperations::ajouter(std::string op) {
  ++compte_[op];
  ids_.push_back(std::move(op));
}

void ListeOperations::garderDerniers(std::size_t n) {
  while (ids_.size() > n) {
    auto it = compte_.find(ids_.front());
    if (--it->second == 0) compte_.erase(it);
    ids_.pop_front();
  }
}

void ListeOperations::remplacer(const std::vector<std::string>& ops) {
  ids_.clear();
  compte_.clear();
  for (const auto& op : ops) ajouter(op);
}

void ListeTombstones::remplacer(std::vector<nlohmann::json> tombstones) {
  elements_ = std::move(tombstones);
  compte_.clear();
  for (const auto& t : elements_) {
    if (auto cle = cleTombstone(t); !cle.empty()) ++compte_[cle];
  }
}

void ListeTombstones::retirer(const std::string& table, const std::string& id) {
  auto it = compte_.find(table + '\x1f' + id);
  if (it == compte_.end()) return;
  compte_.erase(it);
  std::erase_if(elements_, [&](const nlohmann::json& t) {
    return t.is_object() && t.value("table", nlohmann::json()) == table && t.value("id", nlohmann::json()) == id;
  });
}

void ListeTombstones::ajouter(nlohmann::json tombstone) {
  if (auto cle = cleTombstone(tombstone); !cle.empty()) ++compte_[cle];
  elements_.push_back(std::move(tombstone));
}

}  // namespace zivaro::lan
