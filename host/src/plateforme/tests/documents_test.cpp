#include "plateforme/documents.hpp"

#include <gtest/gtest.h>

#include "maison_test.hpp"

namespace zivaro::plateforme {
namespace {

namespace fs = std::filesystem;
using Source = std::function<std::optional<fs::path>()>;

Source rien() {
  return [] { return std::nullopt; };
}
Source vers(fs::path p) {
  return [p] { return p; };
}

TEST(DossierDocuments, OrdreDesRepli) {
  EXPECT_EQ(dossierDocuments({vers("/srv/docs"), vers("/home/ama")}), fs::path("/srv/docs"));
  EXPECT_EQ(dossierDocuments({rien(), vers("/home/ama")}), fs::path("/home/ama/Documents"));
  EXPECT_EQ(dossierDocuments({rien(), rien()}), fs::temp_directory_path());
  // A relative answer would land wherever the process happens to run.
  EXPECT_EQ(dossierDocuments({vers("docs"), vers("/home/ama")}), fs::path("/home/ama/Documents"));
  EXPECT_EQ(dossierDocuments({rien(), vers("maison")}), fs::temp_directory_path());
}

TEST(DossierDocuments, LitLeRepertoireXdgDeLUtilisateur) {
  const auto& maison = test::maisonTest();
  EXPECT_EQ(dossierDocuments(), maison / "Mes documents é");
  EXPECT_EQ(sourcesSysteme().dossierPersonnel(), maison);
}

}  // namespace
}  // namespace zivaro::plateforme
