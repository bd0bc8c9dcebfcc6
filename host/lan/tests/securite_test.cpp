// What a web page of another site may try through a browser on the Wi-Fi: framing the
// interface, having an answer read as another type, and reaching the routes through a
// name of its own made to point here (DNS rebinding).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "assets/politique_securite.hpp"
#include "banc_lan.hpp"
#include "http/politique_lan.hpp"
#include "http/texte.hpp"
#include "plateforme/interfaces_reseau.hpp"
#include "transport/hote_requete.hpp"

namespace zivaro::lan::test {
namespace {

ReponseBrute avecHote(std::uint16_t port, const std::string& methode, const std::string& cible,
                      const std::optional<std::string>& hote, const std::string& corps = {}) {
  std::string octets = methode + " " + cible + " HTTP/1.1\r\n";
  if (hote) octets += "Host: " + *hote + "\r\n";
  if (!corps.empty()) octets += "Content-Length: " + std::to_string(corps.size()) + "\r\n";
  return envoyer(port, octets + "\r\n" + corps);
}

// Directive name (lower-cased) → directive, as written.
std::map<std::string, std::string> directives(std::string_view politique) {
  std::map<std::string, std::string> resultat;
  while (!politique.empty()) {
    const std::size_t fin = politique.find(';');
    const std::string_view d = rogner(politique.substr(0, fin));
    politique.remove_prefix(fin == std::string_view::npos ? politique.size() : fin + 1);
    if (!d.empty()) resultat.emplace(minusculesAscii(d.substr(0, d.find(' '))), std::string(d));
  }
  return resultat;
}

TEST(PolitiqueLan, ConnexionsVersLuiSeulEtAucunCadreLeResteTelQuel) {
  struct Cas {
    const char* page;
    const char* lan;
  };
  const Cas cas[] = {
      {"default-src 'self'; connect-src 'self' https://a.example http://127.0.0.1:*; img-src data:",
       "default-src 'self'; connect-src 'self'; img-src data:; frame-ancestors 'none'"},
      {"script-src 'self'; object-src 'none'",
       "script-src 'self'; object-src 'none'; connect-src 'self'; frame-ancestors 'none'"},
      {" Connect-Src https://x ;; FRAME-ANCESTORS https://y ;base-uri 'none' ",
       "connect-src 'self'; frame-ancestors 'none'; base-uri 'none'"},
      {"connect-src a; connect-src b", "connect-src 'self'; frame-ancestors 'none'"},
      {"", "connect-src 'self'; frame-ancestors 'none'"},
  };
  for (const auto& c : cas) EXPECT_EQ(politiqueLan(c.page), c.lan) << c.page;

  // The page's own policy, whatever it becomes: every other directive reaches the LAN as is.
  auto page = directives(assets::politiqueHote);
  auto lan = directives(politiqueLan(assets::politiqueHote));
  EXPECT_EQ(lan["connect-src"], "connect-src 'self'");
  EXPECT_EQ(lan["frame-ancestors"], "frame-ancestors 'none'");
  for (const char* remplacee : {"connect-src", "frame-ancestors"}) {
    page.erase(remplacee);
    lan.erase(remplacee);
  }
  EXPECT_EQ(lan, page);
}

TEST(EntetesSecurite, SurLesFichiersLApiEtLesRefus) {
  Banc banc;
  banc.demarrer();
  struct Cas {
    const char* methode;
    const char* cible;
    const char* hote;
    int code;
  };
  const Cas cas[] = {
      {"GET", "/", "127.0.0.1", 200},
      {"HEAD", "/assets/app.js", "127.0.0.1", 200},
      {"GET", "/absent.css", "127.0.0.1", 404},
      {"GET", "/api/wifi/info", "localhost", 200},
      {"GET", "/api/wifi/snapshot", "127.0.0.1", 401},
      {"PUT", "/api/wifi/info", "127.0.0.1", 405},
      {"OPTIONS", "/api/wifi/login", "127.0.0.1", 204},
      {"GET", "/api/wifi/info", "rebond.example", 421},
  };
  for (const auto& c : cas) {
    const auto r = avecHote(banc.port, c.methode, c.cible, c.hote);
    EXPECT_EQ(r.code, c.code) << c.methode << " " << c.cible;
    EXPECT_NE(r.entete.find("\r\nCache-Control: no-store\r\n" + entetesSecurite() + "Connection: close\r\n\r\n"),
              std::string::npos)
        << c.methode << " " << c.cible << "\n"
        << r.entete;
  }
}

// Every name of this machine reaches the routes; any other Host, or none, is answered 421.
TEST(HoteWifi, SeulsLesNomsDeCetteMachine) {
  Banc banc;
  banc.demarrer();
  const std::string p = std::to_string(banc.port);
  std::vector<std::string> acceptes = {"127.0.0.1", "127.0.0.1:" + p, "localhost", "LocalHost:" + p,
                                       "[::1]",     "[::1]:" + p,     "127.0.0.2", " 127.0.0.1 "};
  // The machine's addresses, the way a phone on the Wi-Fi opens the server.
  for (const auto& a : plateforme::adressesDesInterfaces()) {
    acceptes.push_back(a.find(':') == std::string::npos ? a + ":" + p : "[" + a + "]:" + p);
  }
  for (const auto& hote : acceptes) EXPECT_EQ(avecHote(banc.port, "GET", "/api/wifi/info", hote).code, 200) << hote;

  const std::vector<std::optional<std::string>> refuses = {
      std::nullopt,
      "",
      "rebond.example",
      "rebond.example:" + p,
      "localhost.rebond.example",
      "127.0.0.1.rebond.example:" + p,
      "127.0.0.1:" + std::to_string(banc.port + 1),
      "203.0.113.9",
      "0.0.0.0",
      "::1",
      "[::1",
      "[localhost]",
      "127.0.0.1:",
      "127.0.0.1:" + p + "0",
      "127.1",
      "0x7f.1",
      "2130706433",
      "0177.0.0.1",
      "127.0.0.01:" + p,
  };
  for (const auto& hote : refuses) {
    const auto r = avecHote(banc.port, "GET", "/api/wifi/info", hote);
    EXPECT_EQ(r.code, 421) << hote.value_or("(aucun)");
    EXPECT_EQ(r.corps, "Misdirected Request") << hote.value_or("(aucun)");
    EXPECT_NE(r.entete.find("HTTP/1.1 421 Misdirected Request\r\nContent-Type: text/plain\r\n"), std::string::npos);
  }
}

// The refusal comes before any route: a right sign-in under a foreign name opens no
// session, and neither the salt nor the index page are served.
TEST(HoteWifi, RefuseAvantToutRoute) {
  Banc banc;
  banc.demarrer();
  const std::string hote = "rebond.example:" + std::to_string(banc.port);
  const auto connexion =
      avecHote(banc.port, "POST", "/api/wifi/login", hote, R"({"identifiant":"patron","pin_hash_hex":"pin-Patron"})");
  EXPECT_EQ(connexion.code, 421);
  EXPECT_EQ(nlohmann::json::parse(banc.wifi->etatServeur())["sessions"], nlohmann::json::array());
  EXPECT_EQ(avecHote(banc.port, "GET", "/api/wifi/salt?identifiant=patron", hote).code, 421);
  EXPECT_EQ(avecHote(banc.port, "GET", "/", hote).corps, "Misdirected Request");
  EXPECT_EQ(avecHote(banc.port, "OPTIONS", "/api/wifi/login", hote).code, 421);
}

// An address not among those listed has the interfaces listed again (one may have come
// up since); a name never does.
TEST(HoteWifi, AdressesDeLaMachineRelueSurUneAdresseInconnue) {
  int listes = 0;
  std::vector<std::string> interfaces = {"192.168.1.20", "fe80::1"};
  AdressesMachine adresses([&] {
    ++listes;
    return interfaces;
  });
  EXPECT_TRUE(hoteAutorise("192.168.1.20:47820", 47820, adresses));
  EXPECT_TRUE(hoteAutorise("[::ffff:192.168.1.20]", 47820, adresses));
  EXPECT_TRUE(hoteAutorise("[FE80::1]:47820", 47820, adresses));
  EXPECT_EQ(listes, 1);
  EXPECT_FALSE(hoteAutorise("10.0.0.7", 47820, adresses));
  EXPECT_EQ(listes, 2);
  interfaces.push_back("10.0.0.7");
  EXPECT_TRUE(hoteAutorise("10.0.0.7", 47820, adresses));
  EXPECT_EQ(listes, 3);
  EXPECT_FALSE(hoteAutorise("192.168.1.20:47821", 47820, adresses));
  EXPECT_FALSE(hoteAutorise("zivaro.local", 47820, adresses));
  // Spellings that some system parsers read as a listed address: refused before any listing.
  EXPECT_FALSE(hoteAutorise("010.0.0.7", 47820, adresses));
  EXPECT_FALSE(hoteAutorise("192.168.276", 47820, adresses));
  EXPECT_EQ(listes, 3);
}

}  // namespace
}  // namespace zivaro::lan::test
