/*
 * Exercises the two file commands through the command table, called as the page would call them:
 * saving base64 content under a documents folder and optionally opening it, and opening an
 * external address. Each test gets a fresh folder named after itself under the test home. A
 * launcher that records its calls takes the system's place, so calls can be counted and made to
 * fail. The checks cover name cleaning, replacing an existing file, refusals that must come before
 * any folder is made, the exact UTF-8 path answered, and the address allowlist.
 */
#include "fichiers/commandes_fichiers.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "maison_test.hpp"

namespace zivaro::fichiers {
namespace {

namespace fs = std::filesystem;

// Records each path and address it is asked to open, before throwing when echoue is set, so a test
// can see the call was made even when it fails.
class Enregistreur final : public plateforme::Lanceur {
 public:
  std::vector<fs::path> fichiers;
  std::vector<std::string> adresses;
  // When true, both methods throw after recording, like a system with no program for the file or
  // the scheme.
  bool echoue = false;

  void ouvrirFichier(const fs::path& chemin) override {
    fichiers.push_back(chemin);
    if (echoue) throw std::runtime_error("aucun programme");
  }
  void ouvrirAdresse(const std::string& adresse) override {
    adresses.push_back(adresse);
    if (echoue) throw std::runtime_error("aucun programme pour https");
  }
};

// A path as the page receives it: UTF-8 on every platform.
std::string utf8(const fs::path& chemin) {
  // u8string gives char8_t text, and copying its bytes into std::string gives the form the command
  // answers. For example, a component holding U+00E9 becomes two bytes.
  const auto u8 = chemin.u8string();
  return {u8.begin(), u8.end()};
}

// Reads in binary mode so CRLF line ends compare as written. A file that cannot be opened reads as
// an empty string.
std::string lire(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class CommandesFichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The per-test name keeps tests from sharing files, and remove_all first clears what an
    // interrupted earlier run left behind.
    documents_ = test::maisonTest() /
                 ("Documents-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(documents_);
    // The folder is given as a lambda reading documents_ through this. A test that later changes
    // documents_, as the UTF-8 test does, therefore changes where the command writes.
    enregistrerCommandesFichiers(table_, {[this] { return documents_; }, lanceur_});
  }
  void TearDown() override { fs::remove_all(documents_); }

  Reponse enregistrer(const std::string& dossier, const std::string& nom, const std::string& base64,
                      bool ouvrir = false) {
    return table_.appeler(
        "enregistrer_fichier_local",
        {{"dossierApp", dossier}, {"nomFichier", nom}, {"contenuBase64", base64}, {"ouvrirApres", ouvrir}});
  }
  Reponse ouvrir(const std::string& url) { return table_.appeler("ouvrir_url_externe", {{"url", url}}); }

  fs::path documents_;
  // Shared, so the registered commands and the test body see the same recorder.
  std::shared_ptr<Enregistreur> lanceur_ = std::make_shared<Enregistreur>();
  TableCommandes table_;
};

TEST_F(CommandesFichiers, EcritLeContenuDecodeEtRepondLeChemin) {
  auto r = enregistrer("ZIVARO Orbelle Pro", "clients-01-02-2025.csv", "bm9tO3ZpbGxlDQpBbWEgw6k7QnJhenphDQo=");
  ASSERT_TRUE(r.ok) << r.erreur;
  const fs::path attendu = documents_ / "ZIVARO Orbelle Pro" / "clients-01-02-2025.csv";
  EXPECT_EQ(r.resultat, utf8(attendu));
  EXPECT_EQ(lire(attendu), "nom;ville\r\nAma é;Brazza\r\n");
  // Without ouvrirApres the launcher is not called.
  EXPECT_TRUE(lanceur_->fichiers.empty());
}

TEST_F(CommandesFichiers, NettoieLeDossierEtLeNom) {
  // An empty folder and a name that climbs out both fall back to their defaults. The last check
  // confirms nothing was made beside the documents folder.
  auto r = enregistrer("", "../../secret/x.pdf", "JVBERi0=");
  ASSERT_TRUE(r.ok) << r.erreur;
  EXPECT_EQ(r.resultat, utf8(documents_ / "ZIVARO" / "document-zivaro.pdf"));
  EXPECT_EQ(lire(documents_ / "ZIVARO" / "document-zivaro.pdf"), "%PDF-");
  EXPECT_FALSE(fs::exists(documents_.parent_path() / "secret"));
}

TEST_F(CommandesFichiers, UnSecondEnregistrementRemplaceLePremier) {
  // The second, shorter content must leave no tail of the first, so the file has to be emptied
  // before it is written.
  ASSERT_TRUE(enregistrer("Z", "f.json", "eyJhIjoiYmVhdWNvdXAgcGx1cyBsb25nIn0=").ok);  // {"a":"beaucoup plus long"}
  ASSERT_TRUE(enregistrer("Z", "f.json", "e30=").ok);                                  // {}
  EXPECT_EQ(lire(documents_ / "Z" / "f.json"), "{}");
}

TEST_F(CommandesFichiers, UnBase64InvalideNeLaisseNiDossierNiFichier) {
  // '-' and '_' belong only to the URL-safe alphabet, and both are refused with the same message.
  for (const char* mauvais : {"QU-D", "QU_D"}) {
    auto r = enregistrer("Neuf", "f.pdf", mauvais, true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erreur, "Caractère base64 invalide");
  }
  // Decoding fails before any folder is made, and ouvrirApres set to true does not reach the
  // launcher.
  EXPECT_FALSE(fs::exists(documents_));
  EXPECT_TRUE(lanceur_->fichiers.empty());
}

TEST_F(CommandesFichiers, ArgumentsManquantsOuMalTypesRefusesAvantToute) {
  // First ouvrirApres is missing, then it is the string "true" instead of a bool. Both are
  // refused, the second with the field named, and nothing is created.
  auto sans =
      table_.appeler("enregistrer_fichier_local", {{"dossierApp", "Z"}, {"nomFichier", "f"}, {"contenuBase64", "QQ"}});
  auto chaine =
      table_.appeler("enregistrer_fichier_local",
                     {{"dossierApp", "Z"}, {"nomFichier", "f"}, {"contenuBase64", "QQ"}, {"ouvrirApres", "true"}});
  EXPECT_FALSE(sans.ok);
  EXPECT_FALSE(chaine.ok);
  EXPECT_NE(chaine.erreur.find("ouvrirApres"), std::string::npos);
  EXPECT_FALSE(fs::exists(documents_));
}

TEST_F(CommandesFichiers, OuvrirApresPasseLeCheminExactEtUnEchecNeChangeRien) {
  // The launcher fails, yet the save still succeeds. The file is written and its path answered,
  // and the opening error is not returned.
  lanceur_->echoue = true;
  auto r = enregistrer("ZIVARO Orbelle Pro", "fiche & 100% \"x\".pdf", "QUJD", true);
  ASSERT_TRUE(r.ok) << r.erreur;
  // &, % and quotes become '_' while spaces stay. The launcher gets the native path and the answer
  // gets its UTF-8 text.
  const fs::path attendu = documents_ / "ZIVARO Orbelle Pro" / "fiche _ 100_ _x_.pdf";
  EXPECT_EQ(r.resultat, utf8(attendu));
  ASSERT_EQ(lanceur_->fichiers.size(), 1u);
  EXPECT_EQ(lanceur_->fichiers[0], attendu);
  EXPECT_EQ(lire(attendu), "ABC");
}

TEST_F(CommandesFichiers, EchecDeCreationDuDossier) {
  fs::create_directories(documents_);
  // A regular file with the folder's name makes folder creation fail.
  std::ofstream(documents_ / "Z") << "un fichier occupe le nom";
  auto r = enregistrer("Z", "f.pdf", "QUJD");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erreur.starts_with("Création dossier impossible : ")) << r.erreur;
  // The system's reason must follow the prefix.
  EXPECT_GT(r.erreur.size(), std::string("Création dossier impossible : ").size());
}

TEST_F(CommandesFichiers, EchecDEcritureGardeLeDossier) {
  // The folder exists and only the file open fails, so the folder must be kept.
  fs::create_directories(documents_ / "Z" / "f.pdf");  // a folder where the file should go
  auto r = enregistrer("Z", "f.pdf", "QUJD");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erreur.starts_with("Écriture fichier impossible : ")) << r.erreur;
  EXPECT_TRUE(fs::is_directory(documents_ / "Z"));
}

// The page always gets UTF-8. Linux: bytes that are not UTF-8 become U+FFFD. Windows:
// a name outside the ANSI code page comes back whole (a lone surrogate, the Windows
// form of a name that is not Unicode, is covered by the platform's own tests: Wine's
// file system cannot hold one).
TEST_F(CommandesFichiers, LeCheminArriveEnUtf8) {
#ifdef _WIN32
  // Windows: a component outside the ANSI code page, added as UTF-16 so nothing is lost. The
  // expected text is its exact UTF-8.
  documents_ /= std::wstring(L"Docs \u014B\u4E2D");
  const std::string attendu = utf8(documents_ / "Z" / "f.csv");
#else
  // Linux: this byte is not valid UTF-8. The answer must carry U+FFFD in its place, while the file
  // sits under the real bytes.
  documents_ /= "Docs\xff";
  const std::string attendu = utf8(documents_.parent_path() / fs::path(u8"Docs\uFFFD") / "Z" / "f.csv");
#endif
  auto r = enregistrer("Z", "f.csv", "QUJD");
  ASSERT_TRUE(r.ok) << r.erreur;
  EXPECT_EQ(r.resultat.get<std::string>(), attendu);
  // nlohmann's dump throws on invalid UTF-8 by default, so this shows the answer can be
  // serialised.
  EXPECT_NO_THROW(r.resultat.dump());
  EXPECT_EQ(lire(documents_ / "Z" / "f.csv"), "ABC");
  fs::remove_all(documents_);
}

// Refused before anything is made: on Windows the device would be opened, or the
// name silently shortened, and a copy of the folder there would meet the same fate.
TEST_F(CommandesFichiers, NomsQueWindowsNeDonneraitPasRefusesAvantTouteEcriture) {
  // Every case asks to open after saving. 'prn' with 'CON.pdf' reports the folder, which shows the
  // folder name is checked before the file name.
  const struct {
    const char* dossier;
    const char* nom;
    const char* erreur;
  } cas[] = {
      {"ZIVARO", "CON.pdf", "Écriture fichier impossible : « CON.pdf » est un nom de périphérique réservé par Windows"},
      {"ZIVARO", "nul", "Écriture fichier impossible : « nul » est un nom de périphérique réservé par Windows"},
      {"ZIVARO", "aux.tar.gz",
       "Écriture fichier impossible : « aux.tar.gz » est un nom de périphérique réservé par Windows"},
      {"ZIVARO", "Com7 .csv",
       "Écriture fichier impossible : « Com7 .csv » est un nom de périphérique réservé par Windows"},
      // The cleaning takes the final dot, the space before it stays.
      {"ZIVARO", "rapport .",
       "Écriture fichier impossible : un nom ne peut pas finir par un point ou une espace sous Windows (« rapport  »)"},
      {"LPT1", "f.pdf", "Création dossier impossible : « LPT1 » est un nom de périphérique réservé par Windows"},
      {"prn", "CON.pdf", "Création dossier impossible : « prn » est un nom de périphérique réservé par Windows"},
  };
  for (const auto& c : cas) {
    auto r = enregistrer(c.dossier, c.nom, "QUJD", true);
    EXPECT_FALSE(r.ok) << c.nom;
    EXPECT_EQ(r.erreur, c.erreur);
  }
  // No case leaves a folder or calls the launcher.
  EXPECT_FALSE(fs::exists(documents_));
  EXPECT_TRUE(lanceur_->fichiers.empty());
}

// Only lower-case https, one of the listed hosts and a '/' right after the host pass. A missing
// slash, a longer host, another scheme or a leading space is refused.
TEST_F(CommandesFichiers, ListeAutoriseeDesAdresses) {
  const struct {
    const char* url;
    bool permise;
  } cas[] = {
      {"https://wa.me/242061112233?text=Bonjour", true},
      {"https://wa.me/", true},
      {"https://zivaro.africa/aide", true},
      {"https://www.zivaro.africa/", true},
      {"http://wa.me/242061112233", false},
      {"HTTPS://wa.me/242061112233", false},
      {"Https://wa.me/242061112233", false},
      {"https://wa.me", false},
      {"https://wa.me.exemple.com/", false},
      {"https://wa.mex/", false},
      {"https://zivaro.africa.evil/", false},
      {" https://wa.me/", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cas) {
    // Cleared for each case so the count belongs to that case alone.
    lanceur_->adresses.clear();
    auto r = ouvrir(c.url);
    EXPECT_EQ(r.ok, c.permise) << c.url;
    if (c.permise) {
      EXPECT_TRUE(r.resultat.is_null());
      ASSERT_EQ(lanceur_->adresses.size(), 1u) << c.url;
      EXPECT_EQ(lanceur_->adresses[0], c.url);
    } else {
      // Every refusal gives the same message and never reaches the launcher.
      EXPECT_EQ(r.erreur, messageAdresseRefusee) << c.url;
      EXPECT_TRUE(lanceur_->adresses.empty()) << c.url;
    }
  }
}

TEST_F(CommandesFichiers, LAdresseArriveIntacteEtUnEchecEstSignale) {
  // Spaces, quotes, &, ^ and % escapes are characters a shell would act on, and the launcher must
  // receive them unchanged.
  const std::string url = "https://wa.me/242061112233?text=Devis%20n%C2%B01%20&%20^acompte \"50%\" 'ok'";
  ASSERT_TRUE(ouvrir(url).ok);
  EXPECT_EQ(lanceur_->adresses.back(), url);

  // Unlike opening after a save, a failed external open is an error, with the launcher's message
  // after the prefix.
  lanceur_->echoue = true;
  auto r = ouvrir(url);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.erreur, "Ouverture externe impossible : aucun programme pour https");
}

}  // namespace
}  // namespace zivaro::fichiers
