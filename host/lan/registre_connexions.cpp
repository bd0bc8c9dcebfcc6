/*
 * Tracks live connections in connexions_, with a count per address and a list of the connections
 * still reading, oldest first. Each Connexion keeps its list iterator, so finirLecture and retirer
 * unlink it without a search. A connection goes through admettre, then finirLecture once its
 * request is read, then retirer.
 */
#include "registre_connexions.hpp"

namespace zivaro::lan {

std::optional<RegistreConnexions::Admission> RegistreConnexions::admettre(const std::string& adresse) {
  auto deCetteAdresse = parAdresseActuel_.find(adresse);
  // The per-address cap is checked first, so an address at its limit is refused even when the
  // total has room, and it never displaces anyone.
  if (deCetteAdresse != parAdresseActuel_.end() && deCetteAdresse->second >= parAdresse_) return std::nullopt;
  std::optional<Id> evincee;
  if (connexions_.size() >= maximum_) {
    // When every held connection is already being answered, there is nothing to displace and the
    // newcomer is refused.
    if (lecteurs_.empty()) return std::nullopt;
    evincee = lecteurs_.front();
    // The displaced connection is forgotten before the new one is added, so the total stays at
    // maximum_.
    retirer(*evincee);
  }
  const Id id = suivant_++;
  ++parAdresseActuel_[adresse];
  lecteurs_.push_back(id);
  // The stored iterator stays valid because std::list iterators survive insertions and erasures of
  // other elements.
  connexions_.emplace(id, Connexion{adresse, std::prev(lecteurs_.end())});
  return Admission{id, evincee};
}

bool RegistreConnexions::finirLecture(Id id) {
  auto it = connexions_.find(id);
  if (it == connexions_.end()) return false;
  // A second call finds the end iterator and does nothing, still returning true.
  if (it->second.lecture != lecteurs_.end()) {
    lecteurs_.erase(it->second.lecture);
    it->second.lecture = lecteurs_.end();
  }
  return true;
}

void RegistreConnexions::retirer(Id id) {
  auto it = connexions_.find(id);
  if (it == connexions_.end()) return;
  if (it->second.lecture != lecteurs_.end()) lecteurs_.erase(it->second.lecture);
  auto adresse = parAdresseActuel_.find(it->second.adresse);
  // A count that reaches zero is erased, so the map holds only addresses with live connections.
  if (--adresse->second == 0) parAdresseActuel_.erase(adresse);
  connexions_.erase(it);
}

}  // namespace zivaro::lan
