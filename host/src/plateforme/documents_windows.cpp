/*
 * Windows sources, read as UTF-16 so paths outside the ANSI code page survive: the known Documents
 * folder, then USERPROFILE, then LOCALAPPDATA.
 */
#include <windows.h>

#include <shlobj.h>

#include <cstdlib>

#include "plateforme/documents.hpp"
#include "plateforme/texte_windows.hpp"

namespace zivaro::plateforme {
namespace {

// A variable that is unset or empty gives no answer.
std::optional<std::filesystem::path> variable(const wchar_t* nom) {
  const wchar_t* v = _wgetenv(nom);
  if (v && *v) return std::filesystem::path(v);
  return std::nullopt;
}

}  // namespace

SourcesDocuments sourcesSysteme() {
  return {
      // The known folder follows a Documents the user moved (another drive, a synced folder).
      []() -> std::optional<std::filesystem::path> {
        wchar_t* chemin = nullptr;
        std::optional<std::filesystem::path> resultat;
        if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &chemin))) {
          resultat = std::filesystem::path(chemin);
        }
        // Released whether or not the call succeeded.
        CoTaskMemFree(chemin);
        return resultat;
      },
      [] { return variable(L"USERPROFILE"); },
      [] { return variable(L"LOCALAPPDATA"); },
  };
}

// The native path is UTF-16, converted by versUtf8.
std::string cheminAffichable(const std::filesystem::path& chemin) { return versUtf8(chemin.native()); }

}  // namespace zivaro::plateforme
