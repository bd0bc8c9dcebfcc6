/*
 * Parses dotted-quad IPv4 text one octet at a time, taking a dot before each octet after the first
 * and refusing any text left over.
 */
#include "http/adresse_ipv4.hpp"

namespace zivaro::lan {

std::optional<std::array<std::uint8_t, 4>> lireIpv4(std::string_view texte) {
  std::array<std::uint8_t, 4> octets{};
  for (std::size_t i = 0; i < octets.size(); ++i) {
    if (i > 0) {
      if (texte.empty() || texte.front() != '.') return std::nullopt;
      texte.remove_prefix(1);
    }
    std::size_t chiffres = 0;
    unsigned valeur = 0;
    // Reading stops at four digits, so "0001" counts four and fails the three-digit test instead
    // of a long run overflowing `valeur`.
    while (chiffres < texte.size() && texte[chiffres] >= '0' && texte[chiffres] <= '9' && chiffres < 4) {
      valeur = valeur * 10 + static_cast<unsigned>(texte[chiffres] - '0');
      ++chiffres;
    }
    if (chiffres == 0 || chiffres > 3 || valeur > 255 || (chiffres > 1 && texte.front() == '0')) return std::nullopt;
    octets[i] = static_cast<std::uint8_t>(valeur);
    texte.remove_prefix(chiffres);
  }
  if (!texte.empty()) return std::nullopt;
  return octets;
}

}  // namespace zivaro::lan
