/*
 * Decides whether a Host header names this server. It lowercases the header, splits off an
 * optional port, parses a bracketed IPv6 or a strict dotted IPv4 literal, and accepts "localhost",
 * loopback or one of the machine's own addresses. AdressesMachine keeps those addresses under a
 * mutex and lists them again whenever a lookup misses.
 */
#include "transport/hote_requete.hpp"

#include <algorithm>

#include "http/adresse_ipv4.hpp"
#include "http/texte.hpp"

namespace zivaro::lan {
namespace {

// The same address whatever its spelling: an IPv4-mapped IPv6 address as IPv4, no zone.
asio::ip::address normalisee(const asio::ip::address& adresse) {
  if (adresse.is_v4()) return adresse;
  const auto v6 = adresse.to_v6();
  if (v6.is_v4_mapped()) return asio::ip::make_address_v4(asio::ip::v4_mapped, v6);
  // Rebuilding from the bytes drops any scope id.
  return asio::ip::address_v6(v6.to_bytes());
}

// ":" and the decimal port, nothing else.
bool estPort(std::string_view suffixe, std::uint16_t port) {
  // At most five digits after ':', so the value fits an unsigned. A lone ':' is refused; leading
  // zeros pass, so ":080" matches 80.
  if (suffixe.size() < 2 || suffixe.size() > 6 || suffixe.front() != ':') return false;
  unsigned valeur = 0;
  for (char c : suffixe.substr(1)) {
    if (c < '0' || c > '9') return false;
    valeur = valeur * 10 + static_cast<unsigned>(c - '0');
  }
  return valeur == port;
}

}  // namespace

bool AdressesMachine::contient(const asio::ip::address& adresse) {
  const asio::ip::address cherchee = normalisee(adresse);
  std::lock_guard verrou(verrou_);
  if (std::find(adresses_.begin(), adresses_.end(), cherchee) != adresses_.end()) return true;
  // On a miss the cache is rebuilt from a fresh listing, taken under the lock; entries that do not
  // parse as addresses are dropped.
  adresses_.clear();
  for (const auto& texte : lister_()) {
    asio::error_code ec;
    const auto a = asio::ip::make_address(texte, ec);
    if (!ec) adresses_.push_back(normalisee(a));
  }
  return std::find(adresses_.begin(), adresses_.end(), cherchee) != adresses_.end();
}

bool hoteAutorise(std::string_view brut, std::uint16_t port, AdressesMachine& adresses) {
  // A lowercased copy that the views below refer to.
  const std::string hote = minusculesAscii(brut);
  std::string_view nom = hote;
  std::string_view suffixe;
  const bool entreCrochets = nom.starts_with('[');
  if (entreCrochets) {
    const std::size_t fin = nom.find(']');
    if (fin == std::string_view::npos) return false;
    suffixe = nom.substr(fin + 1);
    // "[::1]:8080" gives the name "::1" and the suffix ":8080"; text after ']' that is not a port
    // is refused below.
    nom = nom.substr(1, fin - 1);
  } else if (const std::size_t deuxPoints = nom.find(':'); deuxPoints != std::string_view::npos) {
    suffixe = nom.substr(deuxPoints);
    nom = nom.substr(0, deuxPoints);
  }
  // "host:" leaves the suffix ":", which `estPort` refuses.
  if (nom.empty() || (!suffixe.empty() && !estPort(suffixe, port))) return false;
  // Only unbracketed: "[localhost]" fails the IPv6 parse.
  if (!entreCrochets && nom == "localhost") return true;

  asio::ip::address adresse;
  if (entreCrochets) {
    asio::error_code ec;
    adresse = asio::ip::make_address_v6(nom, ec);
    if (ec) return false;
  } else {
    // Never the system's parser: some read "127.1" or "0177.0.0.1" as loopback.
    const auto octets = lireIpv4(nom);
    if (!octets) return false;
    adresse = asio::ip::address_v4(*octets);
  }
  return normalisee(adresse).is_loopback() || adresses.contient(adresse);
}

}  // namespace zivaro::lan
