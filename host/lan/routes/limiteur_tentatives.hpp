#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zivaro::lan {

// Failed attempts, kept in memory only (the bounds are in limites.hpp).
// Sign-in: 5 consecutive failures for one account from one address make that address wait
// for that account 30 s, doubling with each further failure up to 15 minutes, until a
// success from there. The whole account waits the same way only when its failures within
// the last 15 minutes number 5 and come from 3 addresses or more: one address guessing
// cannot lock the account's owner out from another. 20 failures from one address within
// 15 minutes, over any accounts, make that address wait.
// Invitation codes: a code that matches no invitation is a failure; 10 from one address
// within 15 minutes make that address wait the same way. Each open invitation counts the
// failures from every address while it is open, and is withdrawn at 200: spreading the
// guesses over many addresses gains nothing, and locks out nobody else.
class LimiteurTentatives {
 public:
  // Seconds left (rounded up) while the address, or the account for this address, is locked out.
  std::optional<std::uint64_t> attenteAdresse(const std::string& adresse, std::uint64_t maintenant) const;
  std::optional<std::uint64_t> attenteCompte(const std::string& compte, const std::string& adresse,
                                             std::uint64_t maintenant) const;
  void echecAdresse(const std::string& adresse, std::uint64_t maintenant);
  void echecCompte(const std::string& compte, const std::string& adresse, std::uint64_t maintenant);
  // Clears the account's failures from this address.
  void succesCompte(const std::string& compte, const std::string& adresse);

  // Seconds left before `adresse` may present an invitation code again.
  std::optional<std::uint64_t> attenteCode(const std::string& adresse, std::uint64_t maintenant) const;
  // A wrong code from `adresse`, while the invitations named by `ouvertes` (one key each,
  // made of its code and its expiry) are open; the counts of invitations no longer open are
  // dropped.
  void echecCode(const std::string& adresse, const std::vector<std::string>& ouvertes, std::uint64_t maintenant);
  // Whether the invitation of this key has drawn too many wrong codes to be accepted.
  bool invitationRetiree(const std::string& cle) const;

  // The 429 messages for `secondes` left.
  static std::string message(std::uint64_t secondes);
  static std::string messageCode(std::uint64_t secondes);
  static constexpr const char* messageInvitationRetiree =
      "Cette invitation a été retirée après trop de codes erronés sur le réseau. Demandez-en une nouvelle au "
      "propriétaire.";

 private:
  struct Blocage {
    std::uint64_t jusqua = 0;
  };
  // Consecutive failures, until a success.
  struct Consecutifs : Blocage {
    std::uint32_t echecs = 0;
    std::uint64_t dernier = 0;
  };
  // Failures within the sliding window.
  struct Recents : Blocage {
    std::deque<std::uint64_t> instants;
  };
  using TableRecents = std::unordered_map<std::string, Recents>;
  // One account: its failures address by address, and from every address within the window.
  struct Compte : Blocage {
    std::unordered_map<std::string, Consecutifs> parAdresse;
    std::deque<std::pair<std::uint64_t, std::string>> recents;  // instant, address
  };

  static void echecRecent(TableRecents& table, const std::string& cle, std::uint32_t seuil, std::uint64_t maintenant);

  TableRecents adresses_;
  std::unordered_map<std::string, Compte> comptes_;
  TableRecents codesParAdresse_;
  std::unordered_map<std::string, std::uint32_t> codesParInvitation_;  // wrong codes while it is open
};

}  // namespace zivaro::lan
