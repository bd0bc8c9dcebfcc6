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

class Enregistreur final : public plateforme::Lanceur {
 public:
  std::vector<fs::path> fichiers;
  std::vector<std::string> adresses;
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

std::string lire(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class CommandesFichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    documents_ = test::maisonTest() /
                 ("Documents-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(documents_);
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
  std::shared_ptr<Enregistreur> lanceur_ = std::make_shared<Enregistreur>();
  TableCommandes table_;
};

TEST_F(CommandesFichiers, EcritLeContenuDecodeEtRepondLeChemin) {
  auto r = enregistrer("ZIVARO Orbelle Pro", "clients-01-02-2025.csv", "bm9tO3ZpbGxlDQpBbWEgw6k7QnJhenphDQo=");
  ASSERT_TRUE(r.ok) << r.erreur;
  const fs::path attendu = documents_ / "ZIVARO Orbelle Pro" / "clients-01-02-2025.csv";
  EXPECT_EQ(r.resultat, attendu.string());
  EXPECT_EQ(lire(attendu), "nom;ville\r\nAma é;Brazza\r\n");
  EXPECT_TRUE(lanceur_->fichiers.empty());
}

TEST_F(CommandesFichiers, NettoieLeDossierEtLeNom) {
  auto r = enregistrer("", "../../secret/x.pdf", "JVBERi0=");
  ASSERT_TRUE(r.ok) << r.erreur;
  EXPECT_EQ(r.resultat, (documents_ / "ZIVARO" / "document-zivaro.pdf").string());
  EXPECT_EQ(lire(documents_ / "ZIVARO" / "document-zivaro.pdf"), "%PDF-");
  EXPECT_FALSE(fs::exists(documents_.parent_path() / "secret"));
}

TEST_F(CommandesFichiers, UnSecondEnregistrementRemplaceLePremier) {
  ASSERT_TRUE(enregistrer("Z", "f.json", "eyJhIjoiYmVhdWNvdXAgcGx1cyBsb25nIn0=").ok);  // {"a":"beaucoup plus long"}
  ASSERT_TRUE(enregistrer("Z", "f.json", "e30=").ok);                                  // {}
  EXPECT_EQ(lire(documents_ / "Z" / "f.json"), "{}");
}

TEST_F(CommandesFichiers, UnBase64InvalideNeLaisseNiDossierNiFichier) {
  for (const char* mauvais : {"QU-D", "QU_D"}) {
    auto r = enregistrer("Neuf", "f.pdf", mauvais, true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erreur, "Caractère base64 invalide");
  }
  EXPECT_FALSE(fs::exists(documents_));
  EXPECT_TRUE(lanceur_->fichiers.empty());
}

TEST_F(CommandesFichiers, ArgumentsManquantsOuMalTypesRefusesAvantToute) {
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
  lanceur_->echoue = true;
  auto r = enregistrer("ZIVARO Orbelle Pro", "fiche & 100% \"x\".pdf", "QUJD", true);
  ASSERT_TRUE(r.ok) << r.erreur;
  const fs::path attendu = documents_ / "ZIVARO Orbelle Pro" / "fiche _ 100_ _x_.pdf";
  EXPECT_EQ(r.resultat, attendu.string());
  ASSERT_EQ(lanceur_->fichiers.size(), 1u);
  EXPECT_EQ(lanceur_->fichiers[0], attendu);
  EXPECT_EQ(lire(attendu), "ABC");
}

TEST_F(CommandesFichiers, EchecDeCreationDuDossier) {
  fs::create_directories(documents_);
  std::ofstream(documents_ / "Z") << "un fichier occupe le nom";
  auto r = enregistrer("Z", "f.pdf", "QUJD");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erreur.starts_with("Création dossier impossible : ")) << r.erreur;
  EXPECT_GT(r.erreur.size(), std::string("Création dossier impossible : ").size());
}

TEST_F(CommandesFichiers, EchecDEcritureGardeLeDossier) {
  fs::create_directories(documents_ / "Z" / "f.pdf");  // a folder where the file should go
  auto r = enregistrer("Z", "f.pdf", "QUJD");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.erreur.starts_with("Écriture fichier impossible : ")) << r.erreur;
  EXPECT_TRUE(fs::is_directory(documents_ / "Z"));
}

TEST_F(CommandesFichiers, UnCheminNonUtf8EstRenduLisible) {
  documents_ /= "Docs\xff";
  auto r = enregistrer("Z", "f.csv", "QUJD");
  ASSERT_TRUE(r.ok) << r.erreur;
  EXPECT_EQ(r.resultat.get<std::string>(), (documents_.parent_path() / "Docs\xef\xbf\xbd" / "Z" / "f.csv").string());
  EXPECT_NO_THROW(r.resultat.dump());
  EXPECT_EQ(lire(documents_ / "Z" / "f.csv"), "ABC");
  fs::remove_all(documents_);
}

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
    lanceur_->adresses.clear();
    auto r = ouvrir(c.url);
    EXPECT_EQ(r.ok, c.permise) << c.url;
    if (c.permise) {
      EXPECT_TRUE(r.resultat.is_null());
      ASSERT_EQ(lanceur_->adresses.size(), 1u) << c.url;
      EXPECT_EQ(lanceur_->adresses[0], c.url);
    } else {
      EXPECT_EQ(r.erreur, messageAdresseRefusee) << c.url;
      EXPECT_TRUE(lanceur_->adresses.empty()) << c.url;
    }
  }
}

TEST_F(CommandesFichiers, LAdresseArriveIntacteEtUnEchecEstSignale) {
  const std::string url = "https://wa.me/242061112233?text=Devis%20n%C2%B01%20&%20^acompte \"50%\" 'ok'";
  ASSERT_TRUE(ouvrir(url).ok);
  EXPECT_EQ(lanceur_->adresses.back(), url);

  lanceur_->echoue = true;
  auto r = ouvrir(url);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.erreur, "Ouverture externe impossible : aucun programme pour https");
}

}  // namespace
}  // namespace zivaro::fichiers
