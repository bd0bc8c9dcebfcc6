// The state file on Windows: folders and file the user's alone from their creation.

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <fstream>

#include "banc_lan.hpp"

namespace zivaro::lan::test {
namespace {

// The object's DACL as SDDL text, e.g. "D:P(A;;FA;;;S-1-5-21-...)".
std::wstring dacl(const std::filesystem::path& chemin) {
  PSECURITY_DESCRIPTOR descripteur = nullptr;
  if (GetNamedSecurityInfoW(chemin.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                            nullptr, &descripteur) != ERROR_SUCCESS) {
    return L"(illisible)";
  }
  wchar_t* texte = nullptr;
  ConvertSecurityDescriptorToStringSecurityDescriptorW(descripteur, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &texte,
                                                       nullptr);
  std::wstring resultat = texte ? texte : L"";
  LocalFree(texte);
  LocalFree(descripteur);
  return resultat;
}

// A protected DACL (nothing inherited from the temporary folder above) with one entry.
bool reserveAUnSeul(const std::wstring& sddl) {
  return sddl.starts_with(L"D:P(A;") && sddl.find(L")(") == std::wstring::npos;
}

TEST(FichierEtatWifi, ReserveAuProprietaireDesSaCreation) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const auto chemin = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  ASSERT_TRUE(std::filesystem::exists(chemin));
  for (const auto& p : {chemin, chemin.parent_path(), chemin.parent_path().parent_path()}) {
    EXPECT_TRUE(reserveAUnSeul(dacl(p))) << p.string();
  }

  // A temporary file left by an interrupted write is replaced, not written into.
  const std::filesystem::path reste = chemin.string() + ".tmp";
  std::ofstream(reste) << "reste";
  banc.mutation(jeton,
                {{"op_uuid", "u1"}, {"type", "upsert"}, {"table", "clients_pme_dev"}, {"record", {{"id", "k9"}}}});
  EXPECT_TRUE(reserveAUnSeul(dacl(chemin)));
  EXPECT_FALSE(std::filesystem::exists(reste));
}

}  // namespace
}  // namespace zivaro::lan::test
