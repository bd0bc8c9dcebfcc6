#include "plateforme/lanceur.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gio/gio.h>
#include <gtest/gtest.h>

#include "maison_test.hpp"

namespace zivaro::plateforme {
namespace {

namespace fs = std::filesystem;

// Real GIO with default handlers of our own: a script that writes the argument it
// was given, so the test sees what the program would have received.
class LanceurGio : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path maison = test::maisonTest();
    recus_ = maison / "recus";
    fs::create_directories(recus_);
    const fs::path script = maison / "enregistreur.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << recus_.string() << "/$$.tmp\"\n"
                          << "mv \"" << recus_.string() << "/$$.tmp\" \"" << recus_.string() << "/$$.recu\"\n";
    fs::permissions(script, fs::perms::owner_all);
    const fs::path applications = maison / ".local" / "share" / "applications";
    fs::create_directories(applications);
    std::ofstream(applications / "zivaro-adresse.desktop")
        << "[Desktop Entry]\nType=Application\nName=Adresse\nExec=" << script.string()
        << " %u\nMimeType=x-scheme-handler/https;\nNoDisplay=true\n";
    std::ofstream(applications / "zivaro-fichier.desktop")
        << "[Desktop Entry]\nType=Application\nName=Fichier\nExec=" << script.string()
        << " %f\nMimeType=text/csv;\nNoDisplay=true\n";
    std::ofstream(maison / ".config" / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/https=zivaro-adresse.desktop\ntext/csv=zivaro-fichier.desktop\n";
  }

  // The handler is not waited for: wait here for what it wrote.
  static std::string attendreRecu() {
    for (int i = 0; i < 1000; ++i) {
      for (const auto& e : fs::directory_iterator(recus_)) {
        if (e.path().extension() != ".recu") continue;
        std::ifstream f(e.path());
        std::stringstream s;
        s << f.rdbuf();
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

TEST_F(LanceurGio, LAdresseArriveIntacteSansShell) {
  const std::string url = "https://wa.me/242061112233?text=a%20b & c ^d \"q\" 'r' $HOME `id`;";
  lanceur_->ouvrirAdresse(url);
  EXPECT_EQ(attendreRecu(), url);
}

TEST_F(LanceurGio, LeFichierArriveParSonCheminExact) {
  const fs::path dossier = test::maisonTest() / "Mes documents é" / "ZIVARO Orbelle Pro";
  fs::create_directories(dossier);
  const fs::path fichier = dossier / "clients & 100% 'x'.csv";
  std::ofstream(fichier) << "a;b\n";
  lanceur_->ouvrirFichier(fichier);
  EXPECT_EQ(attendreRecu(), fichier.string());
}

// The page shows the error as it comes: it must be GIO's own account of the failure,
// not a text of ours.
TEST_F(LanceurGio, SansGestionnaireLEchecPorteLeTexteDuSysteme) {
  const char* adresse = "zivaro-inconnu://rien";
  g_autoptr(GError) systeme = nullptr;
  ASSERT_FALSE(g_app_info_launch_default_for_uri(adresse, nullptr, &systeme))
      << "aucun gestionnaire ne devrait exister";
  ASSERT_NE(systeme, nullptr);
  try {
    lanceur_->ouvrirAdresse(adresse);
    FAIL() << "l'ouverture aurait dû échouer";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), systeme->message);
  }
}

}  // namespace
}  // namespace zivaro::plateforme
