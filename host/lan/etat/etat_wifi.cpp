/*
 * Implements the bookkeeping containers of the LAN state, each an ordered list paired with a
 * counting map so that a membership check does not walk the list. ListeOperations keeps ids in a
 * deque, oldest first, and trims them from the front. OperationsSessions groups ids by session
 * token and drops the groups of sessions no longer live when a new token appears. ListeTombstones
 * keeps tombstones in order with a count per table and id. Each remplacer clears both halves and
 * refills them together, so the list and its count stay in step.
 */
#include "etat/etat_wifi.hpp"

#include <utility>

namespace zivaro::lan {
namespace {

// Table and id are joined with a 0x1f control character into one key. When either is missing or
// not a text the key is empty, so such a tombstone is still stored but never counted.
std::string cleTombstone(const nlohmann::json& t) {
  if (!t.is_object()) return {};
  auto table = t.find("table");
  auto id = t.find("id");
  if (table == t.end() || id == t.end() || !table->is_string() || !id->is_string()) return {};
  return table->get<std::string>() + '\x1f' + id->get<std::string>();
}

}  // namespace

void ListeOperations::ajouter(std::string op) {
  // A count rather than a set keeps a duplicate id known until every copy is trimmed. For example,
  // "a" added twice gives a count of 2, and after one copy is dropped the count is 1, so contient
  // still answers true.
  ++compte_[op];
  ids_.push_back(std::move(op));
}

void ListeOperations::garderDerniers(std::size_t n) {
  // The oldest ids go first, and an id leaves the count only when its last copy leaves the deque.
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

void OperationsSessions::ajouter(const std::string& jeton, const std::string& op, const std::vector<Session>& sessions,
                                 std::uint64_t maintenant) {
  // Pruning runs only when a token is new, so repeated writes under one session do not rescan the
  // sessions.
  if (!parSession_.contains(jeton)) {
    std::unordered_set<std::string> vivantes;
    for (const auto& s : sessions) {
      if (!sessionExpiree(s, maintenant)) vivantes.insert(s.jeton());
    }
    std::erase_if(parSession_, [&](const auto& entree) {
      if (vivantes.contains(entree.first)) return false;
      // The ids of a dropped group leave the shared set with it, so contient stops reporting them.
      for (const auto& o : entree.second) ops_.erase(o);
      return true;
    });
  }
  parSession_[jeton].push_back(op);
  ops_.insert(op);
}

nlohmann::json OperationsSessions::versJson() const {
  nlohmann::json parSession = nlohmann::json::object();
  for (const auto& [jeton, ops] : parSession_) parSession[jeton] = ops;
  return parSession;
}

void OperationsSessions::remplacer(const nlohmann::json& parSession, const std::vector<Session>& sessions) {
  parSession_.clear();
  ops_.clear();
  if (!parSession.is_object()) return;
  // Only the tokens of `sessions` are restored, so the sessions must already be set when this is
  // called.
  for (const auto& s : sessions) {
    auto it = parSession.find(s.jeton());
    if (it == parSession.end() || !it->is_array()) continue;
    auto& ops = parSession_[s.jeton()];
    for (const auto& op : *it) {
      if (!op.is_string()) continue;
      ops.push_back(op.get<std::string>());
      ops_.insert(ops.back());
    }
  }
}

void ListeTombstones::remplacer(std::vector<nlohmann::json> tombstones) {
  elements_ = std::move(tombstones);
  compte_.clear();
  for (const auto& t : elements_) {
    if (auto cle = cleTombstone(t); !cle.empty()) ++compte_[cle];
  }
}

void ListeTombstones::retirer(const std::string& table, const std::string& id) {
  // The common case, a key with no tombstone, returns on this lookup without scanning the list.
  auto it = compte_.find(table + '\x1f' + id);
  if (it == compte_.end()) return;
  compte_.erase(it);
  // On a hit, every tombstone of that table and id is removed in one pass.
  std::erase_if(elements_, [&](const nlohmann::json& t) {
    return t.is_object() && t.value("table", nlohmann::json()) == table && t.value("id", nlohmann::json()) == id;
  });
}

void ListeTombstones::ajouter(nlohmann::json tombstone) {
  // The key is read before the move, since the moved-from value can no longer be read.
  if (auto cle = cleTombstone(tombstone); !cle.empty()) ++compte_[cle];
  elements_.push_back(std::move(tombstone));
}

}  // namespace zivaro::lan
