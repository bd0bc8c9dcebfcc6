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

std::wstring sidCourant() {
  HANDLE jeton = nullptr;
  OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &jeton);
  unsigned char tampon[256];
  DWORD taille = sizeof tampon;
  GetTokenInformation(jeton, TokenUser, tampon, taille, &taille);
  CloseHandle(jeton);
  wchar_t* texte = nullptr;
  ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(tampon)->User.Sid, &texte);
  std::wstring sid = texte;
  LocalFree(texte);
  return sid;
}

// Every entry of the DACL names the user, or SYSTEM: Wine, where the file system keeps
// no DACL, answers one derived from the owner-only Unix mode it set, with SYSTEM added.
bool reserveALUtilisateur(const std::wstring& sddl) {
  const std::wstring sid = sidCourant();
  std::size_t debut = sddl.find(L'(');
  if (debut == std::wstring::npos) return false;
  while (debut != std::wstring::npos) {
    const std::size_t fin = sddl.find(L')', debut);
    const std::wstring entree = sddl.substr(debut + 1, fin - debut - 1);
    const std::wstring qui = entree.substr(entree.rfind(L';') + 1);
    if (!entree.starts_with(L"A;") || (qui != sid && qui != L"SY")) return false;
    debut = sddl.find(L'(', fin);
  }
  return true;
}

TEST(FichierEtatWifi, ReserveAuProprietaireDesSaCreation) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const auto chemin = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  ASSERT_TRUE(std::filesystem::exists(chemin));
  for (const auto& p : {chemin, chemin.parent_path(), chemin.parent_path().parent_path()}) {
    EXPECT_TRUE(reserveALUtilisateur(dacl(p))) << p.string();
  }

  // A temporary file left by an interrupted write is replaced, not written into.
  const std::filesystem::path reste = chemin.string() + ".tmp";
  std::ofstream(reste) << "reste";
  banc.mutation(jeton,
                {{"op_uuid", "u1"}, {"type", "upsert"}, {"table", "clients_pme_dev"}, {"record", {{"id", "k9"}}}});
  EXPECT_TRUE(reserveALUtilisateur(dacl(chemin)));
  EXPECT_FALSE(std::filesystem::exists(reste));
}

}  // namespace
}  // namespace zivaro::lan::test
