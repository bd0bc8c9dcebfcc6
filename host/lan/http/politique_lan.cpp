/*
 * Rewrites a content security policy directive by directive, replacing two imposed directives and
 * appending them when absent.
 */
#include "http/politique_lan.hpp"

#include <array>
#include <utility>

#include "http/texte.hpp"

namespace zivaro::lan {

std::string politiqueLan(std::string_view politique) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> imposees{{
      {"connect-src", "connect-src 'self'"},
      {"frame-ancestors", "frame-ancestors 'none'"},
  }};
  std::array<bool, 2> placees{};
  std::string resultat;
  const auto ajouter = [&](std::string_view directive) {
    if (!resultat.empty()) resultat += "; ";
    resultat += directive;
  };
  while (!politique.empty()) {
    const std::size_t fin = politique.find(';');
    const std::string_view directive = rogner(politique.substr(0, fin));
    politique.remove_prefix(fin == std::string_view::npos ? politique.size() : fin + 1);
    if (directive.empty()) continue;
    // Directive names are compared without case, as browsers do.
    const std::string nom = minusculesAscii(directive.substr(0, directive.find_first_of(" \t")));
    std::size_t i = 0;
    while (i < imposees.size() && imposees[i].first != nom) ++i;
    if (i == imposees.size()) {
      ajouter(directive);
    } else if (!placees[i]) {  // a repeated directive is ignored by browsers: so here
      ajouter(imposees[i].second);
      placees[i] = true;
    }
  }
  // Imposed directives the page policy lacked go at the end, so each appears once whatever the
  // input; an empty policy yields "connect-src 'self'; frame-ancestors 'none'".
  for (std::size_t i = 0; i < imposees.size(); ++i) {
    if (!placees[i]) ajouter(imposees[i].second);
  }
  return resultat;
}

}  // namespace zivaro::lan
