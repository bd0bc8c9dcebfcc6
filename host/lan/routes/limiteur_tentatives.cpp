/*
 * Time-windowed lock-outs for sign-ins and invitation codes. Failures by address are kept as
 * timestamps and dropped after fenetreEchecsMs. An account keeps both consecutive failures per
 * address and its recent failures with their address; the account-wide lock needs failures from at
 * least adressesCompteMin addresses. Every wait starts at premierDelaiMs and doubles up to
 * delaiMaxMs. Invitation-code failures also count against each invitation open at the time.
 */
#include "routes/limiteur_tentatives.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "http/limites.hpp"

namespace zivaro::lan {
namespace {

// Rounds up, so 1 ms left gives 1 s.
std::optional<std::uint64_t> secondesRestantes(std::uint64_t jusqua, std::uint64_t maintenant) {
  if (jusqua <= maintenant) return std::nullopt;
  return (jusqua - maintenant + 999) / 1000;
}

// The end of the wait that the `echecs`-th failure starts, `seuil` being the first that does.
std::uint64_t finAttente(std::uint64_t echecs, std::uint32_t seuil, std::uint64_t maintenant) {
  // Callers pass only echecs >= seuil, so the subtraction cannot wrap. At most 5 doublings: 30 s
  // << 5 is 960 s, which is capped at delaiMaxMs.
  const auto doublements = std::min<std::uint64_t>(echecs - seuil, 5);
  return maintenant + std::min(premierDelaiMs << doublements, delaiMaxMs);
}

// These overloads let oublierAnciens prune both the timestamp deques and the (timestamp, address)
// deque.
std::uint64_t instant(std::uint64_t t) { return t; }
std::uint64_t instant(const std::pair<std::uint64_t, std::string>& echec) { return echec.first; }

// Pruning stops at the first entry still inside the window; an entry exactly fenetreEchecsMs old
// is dropped.
template <class Echecs>
void oublierAnciens(Echecs& echecs, std::uint64_t maintenant) {
  while (!echecs.empty() && instant(echecs.front()) + fenetreEchecsMs <= maintenant) echecs.pop_front();
}

// The views point into the deque's strings, which outlive the set.
std::size_t adressesDistinctes(const std::deque<std::pair<std::uint64_t, std::string>>& echecs) {
  std::unordered_set<std::string_view> adresses;
  for (const auto& [quand, adresse] : echecs) adresses.insert(adresse);
  return adresses.size();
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
    // Entries whose lock-out is still running are kept even after their timestamps have gone.
    for (auto it = table.begin(); it != table.end();) {
      oublierAnciens(it->second.instants, maintenant);
      it = it->second.instants.empty() && it->second.jusqua <= maintenant ? table.erase(it) : std::next(it);
    }
  }
  Recents& r = table[cle];
  oublierAnciens(r.instants, maintenant);
  r.instants.push_back(maintenant);
  // Only failures inside the window count: the seuil-th one starts premierDelaiMs, and each later
  // one still inside the window doubles it.
  if (r.instants.size() >= seuil) r.jusqua = finAttente(r.instants.size(), seuil, maintenant);
}

std::optional<std::uint64_t> LimiteurTentatives::attenteAdresse(const std::string& adresse,
                                                                std::uint64_t maintenant) const {
  return attente(adresses_, adresse, maintenant);
}

std::optional<std::uint64_t> LimiteurTentatives::attenteCompte(const std::string& compte, const std::string& adresse,
                                                               std::uint64_t maintenant) const {
  auto it = comptes_.find(compte);
  if (it == comptes_.end()) return std::nullopt;
  // Both the account-wide wait and this address's own wait apply; the longer one is reported.
  const auto toutes = secondesRestantes(it->second.jusqua, maintenant);
  const auto celleCi = attente(it->second.parAdresse, adresse, maintenant);
  if (!toutes) return celleCi;
  return celleCi ? std::max(*toutes, *celleCi) : toutes;
}

void LimiteurTentatives::echecAdresse(const std::string& adresse, std::uint64_t maintenant) {
  echecRecent(adresses_, adresse, seuilConnexionAdresse, maintenant);
}

void LimiteurTentatives::echecCompte(const std::string& compte, const std::string& adresse, std::uint64_t maintenant) {
  Compte& k = comptes_[compte];
  // Addresses idle for a whole window with their wait over are dropped now and then, so
  // the table stays as small as the set of addresses that failed lately.
  if (k.parAdresse.size() >= 1024) {
    // Pruning drops only addresses whose lock-out is over and whose last failure is a full window
    // old.
    std::erase_if(k.parAdresse, [&](const auto& entree) {
      return entree.second.jusqua <= maintenant && entree.second.dernier + fenetreEchecsMs <= maintenant;
    });
  }
  Consecutifs& c = k.parAdresse[adresse];
  c.dernier = maintenant;
  // These per-address counts do not fade with time; they reset only on a success from that address
  // or through the pruning above.
  if (++c.echecs >= seuilConnexionCompte) c.jusqua = finAttente(c.echecs, seuilConnexionCompte, maintenant);

  oublierAnciens(k.recents, maintenant);
  k.recents.emplace_back(maintenant, adresse);
  // The account-wide lock needs enough failures and enough distinct addresses, so failures from
  // one address alone do not lock the account for the others.
  if (k.recents.size() >= seuilConnexionCompte && adressesDistinctes(k.recents) >= adressesCompteMin) {
    k.jusqua = finAttente(k.recents.size(), seuilConnexionCompte, maintenant);
  }
}

void LimiteurTentatives::succesCompte(const std::string& compte, const std::string& adresse) {
  auto it = comptes_.find(compte);
  if (it == comptes_.end()) return;
  Compte& k = it->second;
  // A success clears only this address's failures; other addresses keep their counts.
  k.parAdresse.erase(adresse);
  std::erase_if(k.recents, [&](const auto& echec) { return echec.second == adresse; });
  if (k.parAdresse.empty() && k.recents.empty()) comptes_.erase(it);  // a success means no account-wide wait runs
}

std::optional<std::uint64_t> LimiteurTentatives::attenteCode(const std::string& adresse,
                                                             std::uint64_t maintenant) const {
  return attente(codesParAdresse_, adresse, maintenant);
}

void LimiteurTentatives::echecCode(const std::string& adresse, const std::vector<std::string>& ouvertes,
                                   std::uint64_t maintenant) {
  echecRecent(codesParAdresse_, adresse, seuilCodeAdresse, maintenant);
  // codesParInvitation_ is rebuilt from `ouvertes` only, so invitations that are no longer open
  // drop out. Example: {A:2, B:1} with ouvertes [A, C] gives {A:3, C:1}.
  std::unordered_map<std::string, std::uint32_t> comptes;
  for (const auto& cle : ouvertes) {
    auto it = codesParInvitation_.find(cle);
    comptes[cle] = (it == codesParInvitation_.end() ? 0 : it->second) + 1;
  }
  codesParInvitation_ = std::move(comptes);
}

bool LimiteurTentatives::invitationRetiree(const std::string& cle) const {
  auto it = codesParInvitation_.find(cle);
  // An invitation counts as withdrawn once its failures reach seuilCodeInvitation.
  return it != codesParInvitation_.end() && it->second >= seuilCodeInvitation;
}

std::string LimiteurTentatives::message(std::uint64_t secondes) {
  return "Trop de tentatives de connexion. Réessayez dans " + std::to_string(secondes) + " secondes.";
}

std::string LimiteurTentatives::messageCode(std::uint64_t secondes) {
  return "Trop de tentatives de code d'invitation. Réessayez dans " + std::to_string(secondes) + " secondes.";
}

}  // namespace zivaro::lan
