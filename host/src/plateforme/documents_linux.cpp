#include "plateforme/documents.hpp"

#include <cstdlib>

#include <glib.h>

namespace zivaro::plateforme {
namespace {

std::optional<std::filesystem::path> absolu(const std::optional<std::filesystem::path>& p) {
  if (p && p->is_absolute()) return p;
  return std::nullopt;
}

}  // namespace

SourcesDocuments sourcesSysteme() {
  return {
      []() -> std::optional<std::filesystem::path> {
        const char* d = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
        if (d && *d) return std::filesystem::path(d);
        return std::nullopt;
      },
      []() -> std::optional<std::filesystem::path> {
        const char* h = std::getenv("HOME");
        if (h && *h) return std::filesystem::path(h);
        return std::nullopt;
      },
  };
}

std::filesystem::path dossierDocuments(const SourcesDocuments& sources) {
  if (auto d = absolu(sources.dossierXdg())) return *d;
  if (auto h = absolu(sources.dossierPersonnel())) return *h / "Documents";
  return std::filesystem::temp_directory_path();
}

std::filesystem::path dossierDocuments() { return dossierDocuments(sourcesSysteme()); }

std::string cheminAffichable(const std::filesystem::path& chemin) {
  const std::string& octets = chemin.native();
  g_autofree gchar* valide = g_utf8_make_valid(octets.data(), static_cast<gssize>(octets.size()));
  return valide;
}

}  // namespace zivaro::plateforme
