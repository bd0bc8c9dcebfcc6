#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace zivaro::lan {

// Failed LAN sign-ins, kept in memory only. After 5 consecutive failures for one account,
// or 20 from one address, further attempts are refused for 30 s, doubling with each
// further failure up to 15 minutes. A success clears the account's count.
class LimiteurTentatives {
 public:
  static constexpr std::uint32_t seuilCompte = 5;
  static constexpr std::uint32_t seuilAdresse = 20;
  static constexpr std::uint64_t premierDelaiMs = 30000;
  static constexpr std::uint64_t delaiMaxMs = 900000;

  // Seconds left (rounded up) while the address or the account is locked out.
  std::optional<std::uint64_t> attenteAdresse(const std::string& adresse, std::uint64_t maintenant) const;
  std::optional<std::uint64_t> attenteCompte(const std::string& compte, std::uint64_t maintenant) const;

  void echecAdresse(const std::string& adresse, std::uint64_t maintenant);
  void echecCompte(const std::string& compte, std::uint64_t maintenant);
  void succesCompte(const std::string& compte);

  // The 429 message for `secondes` left.
  static std::string message(std::uint64_t secondes);

 private:
  struct Compteur {
    std::uint32_t echecs = 0;
    std::uint64_t bloqueJusqua = 0;
  };
  static std::optional<std::uint64_t> attente(const std::unordered_map<std::string, Compteur>& table,
                                              const std::string& cle, std::uint64_t maintenant);
  static void echec(Compteur& c, std::uint32_t seuil, std::uint64_t maintenant);

  std::unordered_map<std::string, Compteur> adresses_;
  std::unordered_map<std::string, Compteur> comptes_;
};

}  // namespace zivaro::lan
