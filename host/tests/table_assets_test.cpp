#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <brotli/encode.h>

#include "assets/politique_securite.hpp"
#include "assets/table_assets.hpp"

namespace zivaro::assets {
namespace {

namespace fs = std::filesystem;

TEST(TableAssetsCompilee, ContientChaqueFichierDeDistALOctetPres) {
  const fs::path dist = ZIVARO_DIST_DIR;
  std::set<std::string> attendus;
  for (const auto& e : fs::recursive_directory_iterator(dist)) {
    if (!e.is_regular_file()) continue;
    const std::string cle = "/" + fs::relative(e.path(), dist).generic_string();
    attendus.insert(cle);
    std::ifstream f(e.path(), std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(f)), {});
    auto lu = tableAssets().lire(cle);
    ASSERT_TRUE(lu) << cle;
    EXPECT_TRUE(*lu == octets) << cle;
  }
  std::set<std::string> presents;
  for (const Entree& e : tableAssets().entrees()) presents.insert(std::string(e.chemin));
  EXPECT_EQ(presents, attendus);
  for (const char* requis : {"/index.html", "/favicon.svg", "/favicon.ico", "/favicon-16x16.png", "/favicon-32x32.png",
                             "/icon-192.png", "/icon-256.png", "/icon-512.png", "/icones/accueil.svg",
                             "/icones/formation.svg", "/icones/diplome.svg"}) {
    EXPECT_TRUE(presents.count(requis)) << requis;
  }
}

// A small table whose entries make every step of the fallback order observable.
class TableFactice : public ::testing::Test {
 protected:
  TableFactice() {
    for (const auto& [chemin, contenu] : std::vector<std::pair<std::string, std::string>>{
             {"/a", "a brut"},
             {"/a.html", "a html"},
             {"/b.html", "b html"},
             {"/b/index.html", "b index"},
             {"/c/index.html", "c index"},
             {"/index.html", "accueil"},
             {"/style.CSS", "css"}}) {
      std::vector<std::uint8_t> comp(BrotliEncoderMaxCompressedSize(contenu.size()) + 16);
      std::size_t taille = comp.size();
      BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, contenu.size(),
                            reinterpret_cast<const std::uint8_t*>(contenu.data()), &taille, comp.data());
      comp.resize(taille);
      donnees.push_back(std::move(comp));
      chemins.push_back(chemin);
    }
    for (std::size_t i = 0; i < chemins.size(); ++i) entrees.push_back({chemins[i], donnees[i].data(), donnees[i].size()});
  }
  std::vector<std::string> chemins;
  std::vector<std::vector<std::uint8_t>> donnees;
  std::vector<Entree> entrees;
};

TEST_F(TableFactice, OrdreDeRepli) {
  TableAssets table(entrees);
  struct Cas {
    const char* demande;
    const char* servi;
    const char* contenu;
  };
  for (const Cas& c : {Cas{"/a", "/a", "a brut"},
                       Cas{"/b", "/b.html", "b html"},
                       Cas{"/c", "/c/index.html", "c index"},
                       Cas{"/manquant.js", "/index.html", "accueil"},
                       Cas{"/images/absente.png", "/index.html", "accueil"},
                       Cas{"/", "/index.html", "accueil"}}) {
    auto f = table.servir(c.demande);
    ASSERT_TRUE(f) << c.demande;
    EXPECT_EQ(f->chemin, c.servi) << c.demande;
    EXPECT_EQ(f->contenu, c.contenu) << c.demande;
  }
}

TEST_F(TableFactice, SansIndexRienNEstServi) {
  entrees.erase(std::remove_if(entrees.begin(), entrees.end(), [](const Entree& e) { return e.chemin == "/index.html"; }),
                entrees.end());
  TableAssets table(entrees);
  EXPECT_FALSE(table.servir("/inconnu"));
  EXPECT_FALSE(table.lire("/index.html"));
}

TEST(TypeContenu, SelonLExtension) {
  struct Cas {
    const char* chemin;
    const char* type;
  };
  for (const Cas& c : {Cas{"/index.html", "text/html; charset=utf-8"},
                       Cas{"/assets/index-x1.js", "text/javascript; charset=utf-8"},
                       Cas{"/assets/index-x1.CSS", "text/css; charset=utf-8"},
                       Cas{"/icones/accueil.svg", "image/svg+xml"},
                       Cas{"/icon-192.png", "image/png"},
                       Cas{"/favicon.ico", "image/x-icon"},
                       Cas{"/assets/Roboto.woff2", "font/woff2"},
                       Cas{"/licences/lucide.txt", "text/plain; charset=utf-8"},
                       Cas{"/dossier.v2/fichier", "application/octet-stream"},
                       Cas{"/sans-extension", "application/octet-stream"}}) {
    EXPECT_EQ(typeContenu(c.chemin), c.type) << c.chemin;
  }
}

TEST(EntetesReponse, PolitiqueDeSecuriteSurChaqueReponse) {
  for (const Entree& e : tableAssets().entrees()) {
    auto f = tableAssets().servir(e.chemin);
    ASSERT_TRUE(f);
    auto entetes = entetesReponse(*f);
    auto csp = std::find_if(entetes.begin(), entetes.end(),
                            [](const auto& h) { return h.first == "Content-Security-Policy"; });
    ASSERT_NE(csp, entetes.end()) << e.chemin;
    EXPECT_EQ(csp->second, politiqueHote);
  }
  EXPECT_NE(politiqueHote.find("default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:"), std::string_view::npos);
  EXPECT_NE(politiqueHote.find("connect-src 'self' https://"), std::string_view::npos);
}

}  // namespace
}  // namespace zivaro::assets
