// The gzip form of the interface's files, derived from the table's Brotli bytes on the
// first request and kept for the run.
#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "banc_lan.hpp"
#include "compression/gzip.hpp"
#include "routes/fichiers_interface.hpp"

namespace zivaro::lan::test {
namespace {

// Each line is named after the current length, so no two lines are alike. The loop stops at the
// first length at or above taille, so the result can run a little longer than asked.
std::string script(std::size_t taille) {
  std::string s;
  while (s.size() < taille) s += "export const f" + std::to_string(s.size()) + " = () => 'Orbelle é';\n";
  return s;
}

// Bytes gzip cannot shrink, as an image or a font would be.
std::string bruit(std::size_t taille) {
  // Each byte takes the low 8 bits of a 32-bit xorshift state. The seed is fixed, so every run
  // gets the same bytes.
  std::string s(taille, '\0');
  std::uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    c = static_cast<char>(x);
  }
  return s;
}

TEST(FichiersGzip, FormeDeriveeDesOctetsDeLaTable) {
  // The CSS is short, but its newlines and repeated rules still compress. The noise and the empty
  // file do not.
  const Fichiers fichiers{{"/assets/index.js", script(50000)},
                          {"/assets/style.css", std::string(40, '\n') + ".a{color:red}.b{color:red}.c{color:red}"},
                          {"/assets/police.woff2", bruit(4096)},
                          {"/vide.txt", ""}};
  AssetsFactices assets(fichiers);
  FichiersInterface interface(assets.table());
  struct Cas {
    const char* cle;
    bool gzip;  // whether a gzip form is worth sending
  };
  for (const Cas& c : {Cas{"/assets/index.js", true}, Cas{"/assets/style.css", true},
                       Cas{"/assets/police.woff2", false}, Cas{"/vide.txt", false}}) {
    // lire must give back the original bytes decoded from the table's Brotli form.
    const auto brut = interface.lire(c.cle);
    ASSERT_TRUE(brut) << c.cle;
    EXPECT_TRUE(*brut == fichiers.at(c.cle)) << c.cle;
    const auto gz = interface.gzip(c.cle);
    // A null pointer means no gzip form is worth sending: here the 4096 noise bytes and the empty
    // file.
    ASSERT_EQ(gz != nullptr, c.gzip) << c.cle;
    if (!gz) continue;
    const auto decode = compression::decompresserGzip(*gz);
    ASSERT_TRUE(decode) << c.cle;
    EXPECT_TRUE(*decode == fichiers.at(c.cle)) << c.cle;
    // A second call returns the same pointer, so the form is built on the first request and then
    // kept.
    EXPECT_EQ(interface.gzip(c.cle).get(), gz.get()) << c.cle << " : made once, then kept";
  }
  // An unknown key gives null from both accessors.
  EXPECT_EQ(interface.gzip("/absent.js"), nullptr);
  EXPECT_EQ(interface.lire("/absent.js"), nullptr);
}

TEST(FichiersGzip, PremieresDemandesSimultaneesPartagentUneSeuleForme) {
  // The 400 000 bytes make the compression last long enough for the eight first requests to
  // overlap.
  const std::string gros = script(400000);
  AssetsFactices assets({{"/assets/index.js", gros}, {"/index.html", "<html></html>"}});
  FichiersInterface interface(assets.table());
  constexpr int fils = 8;
  // All eight threads wait on the latch and are released together, so every call is a first
  // request for a form not yet built.
  std::latch depart(fils);
  std::vector<std::shared_ptr<const std::string>> formes(fils);
  std::vector<std::thread> demandes;
  for (int i = 0; i < fils; ++i) {
    demandes.emplace_back([&, i] {
      depart.arrive_and_wait();
      formes[i] = interface.gzip("/assets/index.js");
    });
  }
  for (auto& d : demandes) d.join();
  ASSERT_TRUE(formes[0]);
  // Every thread must hold the same object, meaning the form was built once and shared.
  for (const auto& f : formes) EXPECT_EQ(f.get(), formes[0].get());
  const auto decode = compression::decompresserGzip(*formes[0]);
  ASSERT_TRUE(decode);
  EXPECT_TRUE(*decode == gros);
}

// Over the network, many devices at once on a fresh server: every one gets the same,
// correct bytes.
TEST(FichiersGzip, AppareilsSimultanesSurUnServeurNeuf) {
  const std::string gros = script(300000);
  auto fichiers = fichiersInterface();
  fichiers["/assets/index.js"] = gros;
  // A fresh server has built no gzip form yet, so all six requests race for the first one.
  Banc banc(fichiers);
  banc.demarrer();
  constexpr int appareils = 6;
  std::latch depart(appareils);
  std::vector<ReponseBrute> reponses(appareils);
  std::vector<std::thread> demandes;
  for (int i = 0; i < appareils; ++i) {
    demandes.emplace_back([&, i] {
      depart.arrive_and_wait();
      reponses[i] =
          envoyer(banc.port, "GET /assets/index.js HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: gzip\r\n\r\n");
    });
  }
  for (auto& d : demandes) d.join();
  for (const auto& r : reponses) {
    ASSERT_EQ(r.code, 200);
    EXPECT_NE(r.entete.find("\r\nContent-Encoding: gzip\r\n"), std::string::npos);
    // The bodies must be identical byte for byte, not just decompress to the same text.
    EXPECT_TRUE(r.corps == reponses[0].corps);
  }
  const auto decode = compression::decompresserGzip(reponses[0].corps);
  ASSERT_TRUE(decode);
  EXPECT_TRUE(*decode == gros);
}

// What the client accepts still decides the encoding, and a file with a gzip form always
// varies on it, whichever came first.
TEST(FichiersGzip, NegociationSelonAcceptEncoding) {
  auto fichiers = fichiersInterface();
  fichiers["/assets/index.js"] = script(20000);
  Banc banc(fichiers);
  banc.demarrer();
  struct Cas {
    const char* entete;  // Accept-Encoding line, or none
    bool gzip;
  };
  // gzip;q=0 refuses gzip, and the following "*" does not bring it back. x-gzip and a bare "*"
  // both accept it, while br alone gets the uncompressed bytes.
  for (const Cas& c :
       {Cas{"", false}, Cas{"Accept-Encoding: identity\r\n", false}, Cas{"Accept-Encoding: br\r\n", false},
        Cas{"Accept-Encoding: gzip;q=0, *\r\n", false}, Cas{"Accept-Encoding: gzip, deflate, br\r\n", true},
        Cas{"Accept-Encoding: x-gzip\r\n", true}, Cas{"Accept-Encoding: *\r\n", true}}) {
    const auto r =
        envoyer(banc.port, std::string("GET /assets/index.js HTTP/1.1\r\nHost: 127.0.0.1\r\n") + c.entete + "\r\n");
    ASSERT_EQ(r.code, 200) << c.entete;
    EXPECT_EQ(r.entete.find("\r\nContent-Encoding: gzip\r\n") != std::string::npos, c.gzip) << c.entete;
    // Vary is sent on every answer, including one to a request with no Accept-Encoding line at
    // all.
    EXPECT_NE(r.entete.find("\r\nVary: Accept-Encoding\r\n"), std::string::npos) << c.entete;
    // If decoding fails, the empty string fails the comparison below.
    const std::string corps = c.gzip ? compression::decompresserGzip(r.corps).value_or("") : r.corps;
    EXPECT_TRUE(corps == fichiers.at("/assets/index.js")) << c.entete;
  }
}

}  // namespace
}  // namespace zivaro::lan::test
