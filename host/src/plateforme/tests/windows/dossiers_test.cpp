#include <cstdlib>

#include <gtest/gtest.h>

#include "maison_test.hpp"
#include "plateforme/documents.hpp"
#include "plateforme/dossiers.hpp"

namespace zivaro::plateforme {
namespace {

namespace fs = std::filesystem;

// The variables hold names outside the ANSI code page (see principal_windows.cpp): read
// as UTF-16 they come back whole.
TEST(DossiersWindows, VariablesLuesEnUtf16) {
  const fs::path local = test::maisonTest() / "AppData" / "Local";
  EXPECT_EQ(dossierDonneesLocales(), local);
  EXPECT_EQ(sourcesSysteme().dossierPersonnel(), test::maisonTest());
  EXPECT_EQ(sourcesSysteme().dossierLocal(), local);
  EXPECT_EQ(cheminAffichable(local), reinterpret_cast<const char*>(local.u8string().c_str()));
}

TEST(DossiersWindows, SansLocalAppDataRienNEstGarde) {
  const std::wstring avant = _wgetenv(L"LOCALAPPDATA");
  _wputenv_s(L"LOCALAPPDATA", L"");
  EXPECT_EQ(dossierDonneesLocales(), fs::path());
  EXPECT_EQ(sourcesSysteme().dossierLocal(), std::nullopt);
  _wputenv_s(L"LOCALAPPDATA", avant.c_str());
}

// The known folder, not a path built from a variable: the user may have moved it.
TEST(DossiersWindows, DocumentsParLeDossierConnu) {
  const auto systeme = sourcesSysteme().dossierSysteme();
  ASSERT_TRUE(systeme.has_value());
  EXPECT_TRUE(systeme->is_absolute()) << systeme->string();
  EXPECT_EQ(dossierDocuments(), *systeme);
}

// A lone surrogate is not Unicode: the page gets U+FFFD in its place.
TEST(DossiersWindows, CheminAffichableRemplaceCeQuiNEstPasUnicode) {
  EXPECT_EQ(cheminAffichable(fs::path(std::wstring(L"C:\\a\xD800"
                                                   L"b"))),
            "C:\\a\xEF\xBF\xBD"
            "b");
}

}  // namespace
}  // namespace zivaro::plateforme
