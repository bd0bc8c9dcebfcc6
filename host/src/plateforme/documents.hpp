#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zivaro::plateforme {

// Where the user's documents folder is said to be, before any fallback. Tests supply
// their own. A source the platform lacks is left empty.
struct SourcesDocuments {
  using Source = std::function<std::optional<std::filesystem::path>()>;
  Source dossierSysteme;    // the documents folder the desktop names (XDG, or the known folder)
  Source dossierPersonnel;  // the home folder (HOME, or USERPROFILE), "Documents" below it
  Source dossierLocal;      // Windows only: LOCALAPPDATA, used as it is
};

// The system's sources for this platform.
SourcesDocuments sourcesSysteme();

// The folder documents are saved under: the first absolute answer among the sources in
// their order, else the temporary folder.
std::filesystem::path dossierDocuments(const SourcesDocuments& sources);
std::filesystem::path dossierDocuments();

// A path as UTF-8 text for the page; what is not valid Unicode becomes U+FFFD.
std::string cheminAffichable(const std::filesystem::path& chemin);

}  // namespace zivaro::plateforme
