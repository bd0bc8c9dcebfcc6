/*
 * Checks that the documents folder comes from user-dirs.dirs in the test home, and that the
 * personal folder is that home.
 */
#include <gtest/gtest.h>

#include "maison_test.hpp"
#include "plateforme/documents.hpp"

namespace zivaro::plateforme {
namespace {

TEST(DossierDocuments, LitLeRepertoireXdgDeLUtilisateur) {
  const auto& maison = test::maisonTest();
  EXPECT_EQ(dossierDocuments(), maison / "Mes documents é");
  EXPECT_EQ(sourcesSysteme().dossierPersonnel(), maison);
}

}  // namespace
}  // namespace zivaro::plateforme
