#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "maison_test.hpp"
#include "plateforme/fichier_sortie.hpp"
#include "plateforme/texte_windows.hpp"
#include "wine.hpp"

namespace zivaro::plateforme {
namespace {

namespace fs = std::filesystem;

std::string lire(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The object's DACL as SDDL text, e.g. "D:P(A;;FA;;;S-1-5-21-...)".
std::wstring dacl(const fs::path& chemin) {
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

// Created with their protected one-entry DACL, not opened to all and changed later.
TEST(FichierSortieWindows, DossiersEtFichierPrivesDesLeurCreation) {
  const fs::path dossier = test::maisonTest() / "AppData" / "Local" / "ZIVARO" / "com.zivaro.orbelle";
  creerDossiersPrives(dossier);
  auto fichier = FichierSortie::creerPrive(dossier / "wifi_state.json");
  fichier.ecrire("{\"revision\":1}");
  fichier.fermer();

  const std::wstring sid = sidCourant();
  if (test::sousWine()) {
    // The DACL read back is the one Wine derives from the Unix mode: owner only (with
    // SYSTEM, which Wine always adds), so nothing for the group or others.
    EXPECT_EQ(dacl(dossier), L"D:(A;OICI;FA;;;SY)(A;OICI;FA;;;" + sid + L")");
    EXPECT_EQ(dacl(dossier.parent_path()), L"D:(A;OICI;FA;;;SY)(A;OICI;FA;;;" + sid + L")");
    EXPECT_EQ(dacl(dossier / "wifi_state.json"), L"D:(A;;FA;;;SY)(A;;FA;;;" + sid + L")");
    // What a file made without that DACL gets instead: the check tells the two apart.
    const fs::path ordinaire = test::maisonTest() / "ordinaire.txt";
    FichierSortie::remplacer(ordinaire).fermer();
    EXPECT_NE(dacl(ordinaire), dacl(dossier / "wifi_state.json"));
  } else {
    EXPECT_EQ(dacl(dossier), L"D:P(A;OICI;FA;;;" + sid + L")");
    EXPECT_EQ(dacl(dossier.parent_path()), L"D:P(A;OICI;FA;;;" + sid + L")");
    EXPECT_EQ(dacl(dossier / "wifi_state.json"), L"D:P(A;;FA;;;" + sid + L")");
  }
  EXPECT_EQ(lire(dossier / "wifi_state.json"), "{\"revision\":1}");

  // creerPrive never opens a file that is already there.
  EXPECT_THROW(FichierSortie::creerPrive(dossier / "wifi_state.json"), std::system_error);
}

TEST(FichierSortieWindows, RemplacerVideLAncienContenuOctetPourOctet) {
  const fs::path chemin = test::maisonTest() / L"données ŋ.csv";
  {
    auto f = FichierSortie::remplacer(chemin);
    f.ecrire("une ligne bien plus longue\r\n");
    f.fermer();
  }
  auto f = FichierSortie::remplacer(chemin);
  f.ecrire("a\nb\n");  // no CRLF added: the bytes are written as they are
  f.fermer();
  EXPECT_EQ(lire(chemin), "a\nb\n");
}

// The message comes from the system, in UTF-8, without its closing period and line break.
TEST(FichierSortieWindows, EchecAvecLeTexteDuSystemeEnUtf8) {
  try {
    FichierSortie::remplacer(test::maisonTest() / "absent" / "x.pdf");
    FAIL() << "l'ouverture aurait dû échouer";
  } catch (const std::system_error& e) {
    EXPECT_EQ(e.code().value(), ERROR_PATH_NOT_FOUND);
    const std::string message = e.code().message();
    EXPECT_FALSE(message.empty());
    EXPECT_NE(message.back(), '\n');
    EXPECT_EQ(versLarge(message), versLarge(versUtf8(versLarge(message))));
  }
}

}  // namespace
}  // namespace zivaro::plateforme
