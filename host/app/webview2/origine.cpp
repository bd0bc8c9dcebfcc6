/*
 * Checks an address against an origin by exact prefix plus a boundary character, and turns the
 * rest of such an address into a decoded path. cheminDemande drops origine.size() characters
 * unchecked, so surOrigine must hold first.
 */
#include "webview2/origine.hpp"

namespace zivaro::webview2 {
namespace {

int chiffreHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool surOrigine(std::string_view adresse, std::string_view origine) {
  if (!adresse.starts_with(origine)) return false;
  const std::string_view reste = adresse.substr(origine.size());
  // "https://orbelle.localhost.example/" or "...localhost:8080/" is another origin.
  return reste.empty() || reste.front() == '/' || reste.front() == '?' || reste.front() == '#';
}

std::string cheminDemande(std::string_view adresse, std::string_view origine) {
  std::string_view brut = adresse.substr(origine.size());
  brut = brut.substr(0, brut.find_first_of("?#"));
  std::string chemin;
  for (std::size_t i = 0; i < brut.size(); ++i) {
    // A '%' is decoded only when two characters follow and both are hex digits, so %20 gives
    // 2*16+0 = 32, a space. In "/%zz%4", 'z' gives -1 and the last '%' has one character after it,
    // so both are copied as they are.
    const int fort = i + 2 < brut.size() && brut[i] == '%' ? chiffreHexa(brut[i + 1]) : -1;
    const int faible = fort >= 0 ? chiffreHexa(brut[i + 2]) : -1;
    if (faible >= 0) {
      chemin += static_cast<char>(fort * 16 + faible);
      i += 2;
    } else {
      chemin += brut[i];
    }
  }
  // The bare origin or "?x=1" leave nothing here, and that is served as "/".
  return chemin.empty() ? "/" : chemin;
}

}  // namespace zivaro::webview2
