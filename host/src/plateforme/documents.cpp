/*
 * Picks the folder documents are saved under from ordered sources, keeping the first that gives an
 * absolute path.
 */
#include "plateforme/documents.hpp"

namespace zivaro::plateforme {
namespace {

// An unset source, an empty answer and a relative path all count as no answer.
std::optional<std::filesystem::path> absolu(const SourcesDocuments::Source& source) {
  if (!source) return std::nullopt;
  auto p = source();
  if (p && p->is_absolute()) return p;
  return std::nullopt;
}

}  // namespace

std::filesystem::path dossierDocuments(const SourcesDocuments& sources) {
  if (auto d = absolu(sources.dossierSysteme)) return *d;
  // HOME=/home/a gives /home/a/Documents.
  if (auto h = absolu(sources.dossierPersonnel)) return *h / "Documents";
  if (auto l = absolu(sources.dossierLocal)) return *l;
  // Used when no source answers, so a folder is always returned.
  return std::filesystem::temp_directory_path();
}

std::filesystem::path dossierDocuments() { return dossierDocuments(sourcesSysteme()); }

}  // namespace zivaro::plateforme
