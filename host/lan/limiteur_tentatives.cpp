/*
 * Counts failed sign-ins in two maps, one keyed by address and one by account. echec raises a
 * count and, from the threshold on, sets the lock-out end; attente turns that end into whole
 * seconds. succesCompte forgets an account's entry.
 */
#include "limiteur_tentatives.hpp"

#include <algorithm>

namespace zivaro::lan {

std::optional<std::uint64_t> LimiteurTentatives::attente(const std::unordered_map<std::string, Compteur>& table,
                                                         const std::string& cle, std::uint64_t maintenant) {
  auto it = table.find(cle);
  if (it == table.end() || it->second.bloqueJusqua <= maintenant) return std::nullopt;
  // Rounds up, so 1 ms left shows as 1 s and 30000 ms shows as 30 s.
  return (it->second.bloqueJusqua - maintenant + 999) / 1000;
}

void LimiteurTentatives::echec(Compteur& c, std::uint32_t seuil, std::uint64_t maintenant) {
  ++c.echecs;
  if (c.echecs < seuil) return;
  // With seuilCompte 5: the 5th failure locks 30 s, the 6th 60 s, the 9th 480 s. The 10th would be
  // 960 s, so it is capped at 900 s.
  const std::uint32_t doublements = std::min<std::uint32_t>(c.echecs - seuil, 5);
  c.bloqueJusqua = maintenant + std::min(premierDelaiMs << doublements, delaiMaxMs);
}

std::optional<std::uint64_t> LimiteurTentatives::attenteAdresse(const std::string& adresse,
                                                                std::uint64_t maintenant) const {
  return attente(adresses_, adresse, maintenant);
}

std::optional<std::uint64_t> LimiteurTentatives::attenteCompte(const std::string& compte,
                                                               std::uint64_t maintenant) const {
  return attente(comptes_, compte, maintenant);
}

void LimiteurTentatives::echecAdresse(const std::string& adresse, std::uint64_t maintenant) {
  // operator[] creates a zeroed counter on the first failure.
  echec(adresses_[adresse], seuilAdresse, maintenant);
}

void LimiteurTentatives::echecCompte(const std::string& compte, std::uint64_t maintenant) {
  echec(comptes_[compte], seuilCompte, maintenant);
}

// Erasing the entry means the next failure starts again from zero.
void LimiteurTentatives::succesCompte(const std::string& compte) { comptes_.erase(compte); }

std::string LimiteurTentatives::message(std::uint64_t secondes) {
  return "Trop de tentatives de connexion. Réessayez dans " + std::to_string(secondes) + " secondes.";
}

}  // namespace zivaro::lan
