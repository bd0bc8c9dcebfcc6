/*
 * Writes and reads the "<instance>.<revision>" cursor. revisionDuCurseur gives a revision only for
 * a cursor of the current instance.
 */
#include "routes/curseur.hpp"

#include <charconv>

namespace zivaro::lan {

std::string texteCurseur(std::string_view instance, std::uint64_t revision) {
  return std::string(instance) + '.' + std::to_string(revision);
}

std::optional<std::uint64_t> revisionDuCurseur(std::string_view curseur, std::string_view instance) {
  // The last '.' is the split, so the instance may itself contain dots: "a.b.42" with instance
  // "a.b" gives 42.
  const std::size_t point = curseur.rfind('.');
  if (point == std::string_view::npos || curseur.substr(0, point) != instance) return std::nullopt;
  const std::string_view chiffres = curseur.substr(point + 1);
  // The digit check rejects signs and spaces that from_chars would not catch here.
  // "18446744073709551616" passes it, but from_chars reports it out of range and it gives none.
  if (chiffres.empty() || chiffres.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::uint64_t revision = 0;
  auto [fin, erreur] = std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), revision);
  if (erreur != std::errc() || fin != chiffres.data() + chiffres.size()) return std::nullopt;
  return revision;
}

}  // namespace zivaro::lan
