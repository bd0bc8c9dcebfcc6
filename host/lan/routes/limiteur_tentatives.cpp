#include "routes/limiteur_tentatives.hpp"

#include <algorithm>

#include "http/limites.hpp"

namespace zivaro::lan {
namespace {

std::optional<std::uint64_t> secondesRestantes(std::uint64_t jusqua, std::uint64_t maintenant) {
  if (jusqua <= maintenant) return std::nullopt;
  return (jusqua - maintenant + 999) / 1000;
}

// The end of the wait that the `echecs`-th failure starts, `seuil` being the first that does.
std::uint64_t finAttente(std::uint64_t echecs, std::uint32_t seuil, std::uint64_t maintenant) {
  const auto doublements = std::min<std::uint64_t>(echecs - seuil, 5);
  return maintenant + std::min(premierDelaiMs << doublements, delaiMaxMs);
}

void oublierAnciens(std::deque<std::uint64_t>& instants, std::uint64_t maintenant) {
  while (!instants.empty() && instants.front() + fenetreEchecsMs <= maintenant) instants.pop_front();
}

template <class Table>
std::optional<std::uint64_t> attente(const Table& table, const std::string& cle, std::uint64_t maintenant) {
  auto it = table.find(cle);
  return it == table.end() ? std::nullopt : secondesRestantes(it->second.jusqua, maintenant);
}

}  // namespace

void LimiteurTentatives::echecRecent(TableRecents& table, const std::string& cle, std::uint32_t seuil,
                                     std::uint64_t maintenant) {
  // Addresses whose failures have all faded are dropped now and then, so the table stays
  // as small as the set of addresses that failed lately.
  if (table.size() >= 1024) {
    for (auto it = table.begin(); it != table.end();) {
      oublierAnciens(it->second.instants, maintenant);
      it = it->second.instants.empty() && it->second.jusqua <= maintenant ? table.erase(it) : std::next(it);
    }
  }
  Recents& r = table[cle];
  oublierAnciens(r.instants, maintenant);
  r.instants.push_back(maintenant);
  if (r.instants.size() >= seuil) r.jusqua = finAttente(r.instants.size(), seuil, maintenant);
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
  echecRecent(adresses_, adresse, seuilConnexionAdresse, maintenant);
}

void LimiteurTentatives::echecCompte(const std::string& compte, std::uint64_t maintenant) {
  Consecutifs& c = comptes_[compte];
  if (++c.echecs >= seuilConnexionCompte) c.jusqua = finAttente(c.echecs, seuilConnexionCompte, maintenant);
}

void LimiteurTentatives::succesCompte(const std::string& compte) { comptes_.erase(compte); }

std::optional<std::uint64_t> LimiteurTentatives::attenteCode(const std::string& adresse,
                                                             std::uint64_t maintenant) const {
  std::optional<std::uint64_t> reseau;
  // The window may still hold failures that have faded: only those within it count.
  const auto recents = std::find_if(codesReseau_.begin(), codesReseau_.end(),
                                    [&](std::uint64_t t) { return t + fenetreEchecsMs > maintenant; });
  if (static_cast<std::size_t>(codesReseau_.end() - recents) >= seuilCodeReseau) {
    const std::size_t enTrop = static_cast<std::size_t>(codesReseau_.end() - recents) - seuilCodeReseau;
    reseau = secondesRestantes(*(recents + static_cast<std::ptrdiff_t>(enTrop)) + fenetreEchecsMs, maintenant);
  }
  const auto parAdresse = attente(codesParAdresse_, adresse, maintenant);
  if (!reseau) return parAdresse;
  return parAdresse ? std::max(*reseau, *parAdresse) : reseau;
}

void LimiteurTentatives::echecCode(const std::string& adresse, std::uint64_t maintenant) {
  echecRecent(codesParAdresse_, adresse, seuilCodeAdresse, maintenant);
  oublierAnciens(codesReseau_, maintenant);
  codesReseau_.push_back(maintenant);
}

std::string LimiteurTentatives::message(std::uint64_t secondes) {
  return "Trop de tentatives de connexion. Réessayez dans " + std::to_string(secondes) + " secondes.";
}

std::string LimiteurTentatives::messageCode(std::uint64_t secondes) {
  return "Trop de tentatives de code d'invitation. Réessayez dans " + std::to_string(secondes) + " secondes.";
}

}  // namespace zivaro::lan
