/*
 * Keeps the registry's bookkeeping: a record per id, a count per address, and two lists ordered
 * oldest first. Each record holds its iterator into the list of its phase, so leaving a list costs
 * no search. A connection in the answering phase is in neither list, so no eviction can choose it.
 */
#include "transport/registre_connexions.hpp"

namespace zivaro::lan {

std::optional<RegistreConnexions::Admission> RegistreConnexions::admettre(const std::string& adresse) {
  std::optional<Id> evincee;
  auto deCetteAdresse = parAdresseActuel_.find(adresse);
  // At the address bound only a finishing connection from the same address may go. Taking its
  // place leaves the overall total unchanged.
  if (deCetteAdresse != parAdresseActuel_.end() && deCetteAdresse->second >= parAdresse_) {
    evincee = plusAncienneFinissante(&adresse);
    if (!evincee) return std::nullopt;
  } else if (connexions_.size() >= maximum_) {
    evincee = plusAncienneFinissante(nullptr);
    // The front is the oldest connection still reading.
    if (!evincee && !lecteurs_.empty()) evincee = lecteurs_.front();
    if (!evincee) return std::nullopt;
  }
  if (evincee) retirer(*evincee);
  const Id id = suivant_++;
  // Counted after `retirer`, so evicting one from the same address nets zero.
  ++parAdresseActuel_[adresse];
  lecteurs_.push_back(id);
  // `place` is the element just appended.
  connexions_.emplace(id, Connexion{adresse, Phase::Lecture, std::prev(lecteurs_.end())});
  return Admission{id, evincee};
}

std::optional<RegistreConnexions::Id> RegistreConnexions::plusAncienneFinissante(const std::string* adresse) const {
  // The list is oldest first, so the first match is the oldest.
  for (Id id : finissantes_) {
    if (!adresse || connexions_.at(id).adresse == *adresse) return id;
  }
  return std::nullopt;
}

void RegistreConnexions::quitterListe(Connexion& c) {
  if (c.phase == Phase::Lecture) lecteurs_.erase(c.place);
  // In the answering phase, `place` is stale and never used.
  if (c.phase == Phase::Fin) finissantes_.erase(c.place);
}

bool RegistreConnexions::finirLecture(Id id) {
  auto it = connexions_.find(id);
  if (it == connexions_.end()) return false;
  quitterListe(it->second);
  it->second.phase = Phase::Reponse;
  return true;
}

void RegistreConnexions::finirReponse(Id id) {
  auto it = connexions_.find(id);
  if (it == connexions_.end()) return;
  quitterListe(it->second);
  it->second.phase = Phase::Fin;
  it->second.place = finissantes_.insert(finissantes_.end(), id);
}

void RegistreConnexions::retirer(Id id) {
  auto it = connexions_.find(id);
  if (it == connexions_.end()) return;
  quitterListe(it->second);
  auto adresse = parAdresseActuel_.find(it->second.adresse);
  // Addresses whose count reaches zero leave the map.
  if (--adresse->second == 0) parAdresseActuel_.erase(adresse);
  connexions_.erase(it);
}

}  // namespace zivaro::lan
