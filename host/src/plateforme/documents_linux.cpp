/*
 * Linux sources and path display. The desktop's documents folder comes first, then HOME; there is
 * no third source.
 */
#include <cstdlib>

#include <glib.h>

#include "plateforme/documents.hpp"

namespace zivaro::plateforme {

SourcesDocuments sourcesSysteme() {
  return {
      []() -> std::optional<std::filesystem::path> {
        // An empty string is treated like no answer.
        const char* d = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
        if (d && *d) return std::filesystem::path(d);
        return std::nullopt;
      },
      []() -> std::optional<std::filesystem::path> {
        const char* h = std::getenv("HOME");
        if (h && *h) return std::filesystem::path(h);
        return std::nullopt;
      },
      {},
  };
}

std::string cheminAffichable(const std::filesystem::path& chemin) {
  const std::string& octets = chemin.native();
  // Native paths are raw bytes; invalid sequences become U+FFFD. The string is copied before
  // g_autofree releases the buffer.
  g_autofree gchar* valide = g_utf8_make_valid(octets.data(), static_cast<gssize>(octets.size()));
  return valide;
}

}  // namespace zivaro::plateforme
