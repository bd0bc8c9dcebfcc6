/*
 * Chooses the per-user data folder from environment variables, in order, ending with the temporary
 * folder.
 */
#include "plateforme/dossiers.hpp"

#include <cstdlib>

namespace zivaro::plateforme {
namespace {

// Unset or empty gives an empty path.
std::filesystem::path variable(const char* nom) {
  const char* v = std::getenv(nom);
  return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace

std::filesystem::path dossierDonneesLocales() {
  if (auto p = variable("LOCALAPPDATA"); !p.empty()) return p;
  // Only an absolute XDG_DATA_HOME is used; LOCALAPPDATA above is taken even when relative.
  if (auto p = variable("XDG_DATA_HOME"); p.is_absolute()) return p;
  if (auto p = variable("HOME"); !p.empty()) return p / ".local" / "share";
  return std::filesystem::temp_directory_path();
}

}  // namespace zivaro::plateforme
