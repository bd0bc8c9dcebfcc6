#include "plateforme/documents.hpp"

#include <gtest/gtest.h>

namespace zivaro::plateforme {
namespace {

namespace fs = std::filesystem;
using Source = SourcesDocuments::Source;

Source rien() {
  return [] { return std::nullopt; };
}
Source vers(fs::path p) {
  return [p] { return p; };
}

// Absolute paths of the platform the test runs on.
const fs::path racine = fs::temp_directory_path().root_path();
const fs::path docs = racine / "srv" / "docs";
const fs::path maison = racine / "home" / "ama";
const fs::path local = racine / "srv" / "local";

TEST(DossierDocuments, OrdreDesReplis) {
  const struct {
    SourcesDocuments sources;
    fs::path attendu;
  } cas[] = {
      {{vers(docs), vers(maison), vers(local)}, docs},
      {{rien(), vers(maison), vers(local)}, maison / "Documents"},
      {{rien(), rien(), vers(local)}, local},
      {{rien(), rien(), {}}, fs::temp_directory_path()},
      {{{}, {}, {}}, fs::temp_directory_path()},
      // A relative answer would land wherever the process happens to run.
      {{vers("docs"), vers(maison), {}}, maison / "Documents"},
      {{rien(), vers("maison"), vers("local")}, fs::temp_directory_path()},
  };
  for (const auto& c : cas) EXPECT_EQ(dossierDocuments(c.sources), c.attendu);
}

}  // namespace
}  // namespace zivaro::plateforme
