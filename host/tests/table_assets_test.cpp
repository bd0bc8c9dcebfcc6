/*
 * Checks the asset table: the compiled table against the dist folder byte for byte, the fallback
 * order of servir on a small hand-built table, the content type chosen from a path's extension,
 * and the headers on each response. The last test reads the Content-Security-Policy both from the
 * meta element of the served index.html and from the response header, parses each into
 * directive-to-source sets and compares both with one expected policy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assets/table_assets.hpp"
#include "compression/brotli_encodeur.hpp"

namespace zivaro::assets {
namespace {

namespace fs = std::filesystem;

TEST(TableAssetsCompilee, ContientChaqueFichierDeDistALOctetPres) {
  // ZIVARO_DIST_DIR comes from the build and names the folder the table was packed from.
  const fs::path dist = ZIVARO_DIST_DIR;
  std::set<std::string> attendus;
  for (const auto& e : fs::recursive_directory_iterator(dist)) {
    if (!e.is_regular_file()) continue;
    // Keys are "/" plus the path relative to dist with forward slashes, e.g. assets/index.js gives
    // "/assets/index.js".
    const std::string cle = "/" + fs::relative(e.path(), dist).generic_string();
    attendus.insert(cle);
    std::ifstream f(e.path(), std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(f)), {});
    auto lu = tableAssets().lire(cle);
    ASSERT_TRUE(lu) << cle;
    // lire must yield the file's original bytes, not its compressed form.
    EXPECT_TRUE(*lu == octets) << cle;
  }
  std::set<std::string> presents;
  for (const Entree& e : tableAssets().entrees()) presents.insert(std::string(e.chemin));
  // Set equality also catches table entries whose file no longer exists in dist.
  EXPECT_EQ(presents, attendus);
  // Named files must be present, so a dist that is empty or partial fails here even though the two
  // sets agree.
  for (const char* requis :
       {"/index.html", "/favicon.svg", "/favicon.ico", "/favicon-16x16.png", "/favicon-32x32.png", "/icon-192.png",
        "/icon-256.png", "/icon-512.png", "/icones/accueil.svg", "/icones/formation.svg", "/icones/diplome.svg"}) {
    EXPECT_TRUE(presents.count(requis)) << requis;
  }
}

// A small table whose entries make every step of the fallback order observable.
class TableFactice : public ::testing::Test {
 protected:
  TableFactice() {
    for (const auto& [chemin, contenu] : std::vector<std::pair<std::string, std::string>>{{"/a", "a brut"},
                                                                                          {"/a.html", "a html"},
                                                                                          {"/b.html", "b html"},
                                                                                          {"/b/index.html", "b index"},
                                                                                          {"/c/index.html", "c index"},
                                                                                          {"/index.html", "accueil"},
                                                                                          {"/style.CSS", "css"}}) {
      // Each entry is stored Brotli-compressed, as the packing tool stores real assets.
      donnees.push_back(compression::compresserBrotli(contenu));
      chemins.push_back(chemin);
    }
    // Entries point into chemins and donnees, so they are built only after both vectors stop
    // growing, since a push_back may reallocate and move the strings; neither vector may change
    // while entrees is in use.
    for (std::size_t i = 0; i < chemins.size(); ++i) {
      entrees.push_back({chemins[i], reinterpret_cast<const unsigned char*>(donnees[i].data()), donnees[i].size()});
    }
  }
  std::vector<std::string> chemins;
  std::vector<std::string> donnees;
  std::vector<Entree> entrees;
};

TEST_F(TableFactice, OrdreDeRepli) {
  TableAssets table(entrees);
  struct Cas {
    const char* demande;
    const char* servi;
    const char* contenu;
  };
  // Traces the order: an exact path wins ("/a" over "/a.html"), then path + ".html" ("/b" gives
  // "/b.html" though "/b/index.html" exists), then path + "/index.html", and anything else, "/"
  // included, falls back to "/index.html".
  for (const Cas& c : {Cas{"/a", "/a", "a brut"}, Cas{"/b", "/b.html", "b html"}, Cas{"/c", "/c/index.html", "c index"},
                       Cas{"/manquant.js", "/index.html", "accueil"},
                       Cas{"/images/absente.png", "/index.html", "accueil"}, Cas{"/", "/index.html", "accueil"}}) {
    auto f = table.servir(c.demande);
    ASSERT_TRUE(f) << c.demande;
    EXPECT_EQ(f->chemin, c.servi) << c.demande;
    EXPECT_EQ(f->contenu, c.contenu) << c.demande;
  }
}

TEST_F(TableFactice, SansIndexRienNEstServi) {
  // Without "/index.html" there is no fallback, so an unknown path yields nothing instead of the
  // home page.
  entrees.erase(
      std::remove_if(entrees.begin(), entrees.end(), [](const Entree& e) { return e.chemin == "/index.html"; }),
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
  // The extension is matched regardless of case (".CSS") and only in the last segment: a dot in a
  // folder name gives application/octet-stream, as having no extension does.
  for (const Cas& c :
       {Cas{"/index.html", "text/html; charset=utf-8"}, Cas{"/assets/index-x1.js", "text/javascript; charset=utf-8"},
        Cas{"/assets/index-x1.CSS", "text/css; charset=utf-8"}, Cas{"/icones/accueil.svg", "image/svg+xml"},
        Cas{"/icon-192.png", "image/png"}, Cas{"/favicon.ico", "image/x-icon"},
        Cas{"/assets/Roboto.woff2", "font/woff2"}, Cas{"/licences/lucide.txt", "text/plain; charset=utf-8"},
        Cas{"/dossier.v2/fichier", "application/octet-stream"}, Cas{"/sans-extension", "application/octet-stream"}}) {
    EXPECT_EQ(typeContenu(c.chemin), c.type) << c.chemin;
  }
}

// Returns a header's value, empty when absent, and fails the current test if the name appears
// twice; names are compared exactly, case included.
std::string entete(const std::vector<std::pair<std::string, std::string>>& entetes, std::string_view nom) {
  std::string trouve;
  for (const auto& [n, v] : entetes) {
    if (n != nom) continue;
    EXPECT_TRUE(trouve.empty()) << nom << " envoyé deux fois";
    trouve = v;
  }
  return trouve;
}

TEST(EntetesReponse, TypeEtPolitiqueSurChaqueReponse) {
  // Every entry, whatever its type, must get exactly one Content-Type equal to typeContenu and a
  // non-empty policy.
  for (const Entree& e : tableAssets().entrees()) {
    auto f = tableAssets().servir(e.chemin);
    ASSERT_TRUE(f);
    auto entetes = entetesReponse(*f);
    EXPECT_EQ(entete(entetes, "Content-Type"), typeContenu(e.chemin)) << e.chemin;
    EXPECT_FALSE(entete(entetes, "Content-Security-Policy").empty()) << e.chemin;
  }
}

using Politique = std::map<std::string, std::set<std::string>>;

// "nom source source; nom source" into directive -> sources.
Politique lirePolitique(std::string_view texte) {
  Politique politique;
  std::istringstream directives{std::string(texte)};
  std::string directive;
  // Blank directives, e.g. after a trailing ';', are skipped and a repeated directive merges its
  // sources; sets make source order and spacing irrelevant.
  while (std::getline(directives, directive, ';')) {
    std::istringstream mots(directive);
    std::string nom, source;
    if (!(mots >> nom)) continue;
    auto& sources = politique[nom];
    while (mots >> source) sources.insert(source);
  }
  return politique;
}

// The content of the page's Content-Security-Policy meta element.
std::string politiqueDeLaPage(const std::string& html) {
  // Finds the attribute, then the nearest "<meta" before it and the first '>' after it; content="
  // counts only if it starts before that '>', so a later element's content is never taken.
  const auto attribut = html.find("http-equiv=\"Content-Security-Policy\"");
  if (attribut == std::string::npos) return {};
  const auto debut = html.rfind("<meta", attribut), fin = html.find('>', attribut);
  const auto contenu = html.find("content=\"", debut);
  if (debut == std::string::npos || contenu == std::string::npos || contenu > fin) return {};
  const auto valeur = contenu + std::string_view("content=\"").size();
  // The value runs to the next double quote; any failure above returns empty, which parses to an
  // empty policy and fails the comparison.
  return html.substr(valeur, html.find('"', valeur) - valeur);
}

// A resource must satisfy both policies: they name the same directives with the same
// sources. Scripts come from the asset table only (no inline script, no eval), the
// page connects only to its own origin and embeds, frames, submits or re-bases nothing.
TEST(PolitiqueDeSecurite, LaPageEtLEnteteAdmettentLesMemesSources) {
  auto index = tableAssets().servir("/index.html");
  ASSERT_TRUE(index);
  // Both texts are parsed the same way, so they must match directive by directive rather than
  // character by character.
  const Politique page = lirePolitique(politiqueDeLaPage(index->contenu));
  const Politique hote = lirePolitique(entete(entetesReponse(*index), "Content-Security-Policy"));
  const Politique attendue = {
      {"default-src", {"'self'", "'unsafe-inline'", "'unsafe-eval'", "data:", "blob:"}},
      {"script-src", {"'self'"}},
      {"img-src", {"'self'", "data:", "blob:"}},
      {"font-src", {"'self'", "data:"}},
      {"connect-src", {"'self'"}},
      {"frame-src", {"'none'"}},
      {"child-src", {"'none'"}},
      {"object-src", {"'none'"}},
      {"base-uri", {"'none'"}},
      {"form-action", {"'none'"}},
  };
  EXPECT_EQ(page, attendue);
  EXPECT_EQ(hote, attendue);
}

}  // namespace
}  // namespace zivaro::assets
