#include <cstdlib>

#include "plateforme/dossiers.hpp"

namespace zivaro::plateforme {

// No fallback: without LOCALAPPDATA the LAN state is not kept across runs.
std::filesystem::path dossierDonneesLocales() {
  const wchar_t* v = _wgetenv(L"LOCALAPPDATA");
  return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

}  // namespace zivaro::plateforme
