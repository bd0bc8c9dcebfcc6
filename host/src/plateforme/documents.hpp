#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zivaro::plateforme {

// Where the user's documents folder is said to be, before any fallback. Tests
// supply their own; the system lookup below caches its answer for the process.
struct SourcesDocuments {
  std::function<std::optional<std::filesystem::path>()> dossierXdg;
  std::function<std::optional<std::filesystem::path>()> dossierPersonnel;
};

// The system's sources: the XDG documents directory and HOME.
SourcesDocuments sourcesSysteme();

// The folder documents are saved under: the XDG documents directory, else
// HOME/Documents, else the temporary folder. Only absolute answers count.
std::filesystem::path dossierDocuments(const SourcesDocuments& sources);
std::filesystem::path dossierDocuments();

// A path as UTF-8 text for the page; bytes that are not UTF-8 become U+FFFD.
std::string cheminAffichable(const std::filesystem::path& chemin);

}  // namespace zivaro::plateforme
