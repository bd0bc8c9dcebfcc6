#include <windows.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "maison_test.hpp"
#include "plateforme/lanceur.hpp"
#include "plateforme/texte_windows.hpp"
#include "wine.hpp"

namespace zivaro::plateforme {
namespace {

namespace fs = std::filesystem;

// The user's own classes; Wine does not look there (only in the machine's), and lets
// the test write those.
HKEY racineClasses() { return test::sousWine() ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER; }
std::wstring cheminClasse(const std::wstring& cle) { return test::sousWine() ? cle : L"Software\\Classes\\" + cle; }

void ecrireCle(const std::wstring& cle, const wchar_t* nom, const std::wstring& valeur) {
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyExW(racineClasses(), cheminClasse(cle).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(h, nom, 0, REG_SZ, reinterpret_cast<const BYTE*>(valeur.c_str()),
                 static_cast<DWORD>((valeur.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(h);
}

// Names of this process's own: test programs running side by side each register theirs.
const std::wstring suffixe = std::to_wstring(GetCurrentProcessId());
const std::wstring schema = L"zivaro-essai-" + suffixe;
const std::wstring extension = L".zivaroessai" + suffixe;
const std::wstring classe = L"zivaro.essai" + suffixe;

std::string texte(const std::wstring& large) { return versUtf8(large); }

// Default handlers of our own, registered for the user: a program that writes the
// argument it was given, so the test sees what the handler would have received.
class LanceurShell : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    recus_ = test::maisonTest() / "recus";
    fs::create_directories(recus_);
    const std::wstring commande = L"\"" + fs::absolute(ZIVARO_ENREGISTREUR).make_preferred().wstring() + L"\" \"" +
                                  recus_.wstring() + L"\" \"%1\"";
    ecrireCle(schema, nullptr, L"URL:" + schema);
    ecrireCle(schema, L"URL Protocol", L"");
    ecrireCle(schema + L"\\shell\\open\\command", nullptr, commande);
    ecrireCle(extension, nullptr, classe);
    ecrireCle(classe + L"\\shell\\open\\command", nullptr, commande);
  }

  static void TearDownTestSuite() {
    for (const auto& cle : {schema, extension, classe}) RegDeleteTreeW(racineClasses(), cheminClasse(cle).c_str());
  }

  // The handler is not waited for: wait here for what it wrote (a bound, for a loaded
  // machine where starting a program under Wine takes seconds).
  static std::string attendreRecu() {
    for (int i = 0; i < 4500; ++i) {
      for (const auto& e : fs::directory_iterator(recus_)) {
        if (e.path().extension() != ".recu") continue;
        std::ifstream f(e.path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        f.close();
        fs::remove(e.path());
        return s.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "(aucun programme lancé)";
  }

  static inline fs::path recus_;
  std::unique_ptr<Lanceur> lanceur_ = lanceurSysteme();
};

// "&", "^" and "%" are what a cmd line would have eaten or expanded.
TEST_F(LanceurShell, LAdresseArriveIntacte) {
  const std::string url = texte(schema) + "://wa.me/242061112233?text=a%20b&c=^d%PATH%'r'";
  lanceur_->ouvrirAdresse(url);
  EXPECT_EQ(attendreRecu(), url);
}

TEST_F(LanceurShell, LeFichierArriveParSonCheminExact) {
  const fs::path dossier = test::maisonTest() / L"Mes documents ŋ" / "ZIVARO Orbelle Pro";
  fs::create_directories(dossier);
  const fs::path fichier = dossier / (L"clients & 100% ^x" + extension);
  std::ofstream(fichier) << "a;b\n";
  lanceur_->ouvrirFichier(fichier);
  EXPECT_EQ(versLarge(attendreRecu()), fichier.wstring());
}

TEST_F(LanceurShell, SansGestionnaireLEchecPorteUnTexte) {
  try {
    lanceur_->ouvrirFichier(test::maisonTest() / "absent.zivaro-inconnu");
    FAIL() << "l'ouverture aurait dû échouer";
  } catch (const std::runtime_error& e) {
    EXPECT_FALSE(std::string(e.what()).empty());
  }
}

}  // namespace
}  // namespace zivaro::plateforme
