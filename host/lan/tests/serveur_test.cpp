// The listener, request reading and answering, and the interface files, over loopback.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "banc_lan.hpp"
#include "clients_lents.hpp"
#include "transport/asio_config.hpp"

namespace zivaro::lan::test {
namespace {

using asio::ip::tcp;

// Occupies 0.0.0.0:port the way another program would.
struct PortOccupe {
  // bind and listen report into `ec` instead of throwing, so a port already taken leaves `lie`
  // false rather than failing the test; open still throws.
  explicit PortOccupe(std::uint16_t port) : accepteur(io) {
    accepteur.open(tcp::v4());
    asio::error_code ec;
    accepteur.bind({asio::ip::address_v4::any(), port}, ec);
    if (!ec) accepteur.listen(asio::socket_base::max_listen_connections, ec);
    lie = !ec;
  }
  bool lie = false;
  // `io` is declared before `accepteur` because members are built in declaration order and the
  // acceptor is constructed from it.
  asio::io_context io;
  tcp::acceptor accepteur;
};

TEST(EcouteWifi, PortOccupeDonneLeSuivantEtUrlBase) {
  Banc banc;
  const std::uint16_t p = portLibre();
  PortOccupe occupe(p);
  // The requested port is taken, so the server moves on to p + 1 and builds url_base from that
  // port.
  auto statut = nlohmann::json::parse(banc.wifi->demarrer(p, "{}"));
  EXPECT_EQ(statut["port"], p + 1);
  EXPECT_EQ(statut["actif"], true);
  EXPECT_EQ(statut["ip"], "127.0.0.1");  // the loopback probe never qualifies
  EXPECT_EQ(statut["url_base"], "http://127.0.0.1:" + std::to_string(p + 1));
}

TEST(EcouteWifi, HautDeLaPlageEssaieJusqua65534PuisPortSysteme) {
  Banc banc;
  std::vector<std::unique_ptr<PortOccupe>> occupes;
  // Occupies 65530 to 65534, the top of the range the server walks upward from 65530.
  for (unsigned p = 65530; p <= 65534; ++p) occupes.push_back(std::make_unique<PortOccupe>(p));
  auto statut = nlohmann::json::parse(banc.wifi->demarrer(65530, "{}"));
  const auto port = statut["port"].get<unsigned>();
  // The server ends on a port outside 65530–65535, which must still answer.
  EXPECT_TRUE(port < 65530 || port > 65535) << port;
  EXPECT_EQ(requete(static_cast<std::uint16_t>(port), "GET", "/api/wifi/info").code, 200);
}

TEST(EcouteWifi, DeuxiemeDemarrageNeLieRienEtArretLibereLePort) {
  Banc banc;
  auto premier = banc.demarrer();
  // A second start while running binds nothing and keeps the first port, even when asked for
  // another.
  auto second = nlohmann::json::parse(banc.wifi->demarrer(banc.port + 5, "{}"));
  EXPECT_EQ(second["port"], premier["port"]);
  EXPECT_EQ(second["actif"], true);

  // After a stop the status keeps the port but is inactive with an empty url_base, and the port
  // can be bound again by another program.
  banc.wifi->arreter();
  auto arrete = nlohmann::json::parse(banc.wifi->etatServeur());
  EXPECT_EQ(arrete["actif"], false);
  EXPECT_EQ(arrete["url_base"], "");
  EXPECT_EQ(arrete["port"], banc.port);
  PortOccupe libre(banc.port);
  EXPECT_TRUE(libre.lie);
}

TEST(EcouteWifi, EtatGardeEntreArretEtDemarrage) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  banc.wifi->arreter();
  // Sessions survive a stop; a snapshot that is not valid JSON leaves the running state as it was.
  auto statut = nlohmann::json::parse(banc.wifi->demarrer(banc.port, "{"));  // invalid snapshot ignored
  // The port is read back from the status before the next request, since the restart may not land
  // on the same one.
  banc.port = statut["port"].get<std::uint16_t>();
  EXPECT_EQ(statut["sessions"].size(), 1u);
  EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).code, 200);
}

TEST(EcouteWifi, StatutEnTexteCompactAuxClesTriees) {
  Banc banc;
  const std::string texte = banc.wifi->etatServeur();
  // Before any start the status is compact JSON with sorted keys, port 47820 and revision 1.
  EXPECT_EQ(texte, R"({"actif":false,"ip":"127.0.0.1","port":47820,"revision":1,"sessions":[],"url_base":""})");
}

TEST(ReponseWifi, EnteteOctetPourOctetEtInfo) {
  Banc banc;
  banc.demarrer();
  auto r = banc.get("/api/wifi/info");
  const std::string corps =
      R"({"app_nom":"ZIVARO Orbelle Pro","app_version":"1.0.1","mode_principal":true,"revision":2,"structure_nom":"Atelier Sud"})";
  // The whole answer is checked byte for byte, header order included.
  EXPECT_EQ(r.texte, "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
                         std::to_string(corps.size()) + "\r\nCache-Control: no-store\r\n" + entetesSecurite() +
                         "Connection: close\r\n\r\n" + corps);

  nlohmann::json sansNom = Banc::snapshotDeBase();
  // A non-text organisation name falls back to the default name.
  sansNom["structure"] = {{"nomOrganisme", 12}};
  banc.wifi->majSnapshot(sansNom.dump());
  EXPECT_EQ(banc.get("/api/wifi/info").json()["structure_nom"], "Mon Entreprise");
}

TEST(ReponseWifi, MethodesEtRoutes) {
  Banc banc;
  banc.demarrer();
  struct Cas {
    const char* methode;
    const char* cible;
    int code;
    const char* corps;
  };
  // Method names are matched without case; OPTIONS gets an empty 204 on any path; paths climbing
  // with "..", even percent-encoded, get 404; a doubled leading slash reaches the same file.
  const Cas cas[] = {
      {"PUT", "/api/wifi/info", 405, "Method Not Allowed"},
      {"POST", "/api/wifi/info", 405, "Method Not Allowed"},
      {"DELETE", "/assets/app.js", 405, "Method Not Allowed"},
      {"OPTIONS", "/api/wifi/login", 204, ""},
      {"options", "/nimporte", 204, ""},
      {"get", "/assets/app.js", 200, "console.log('é');"},
      {"GET", "/assets/../secret.txt", 404, "Not Found"},
      {"GET", "/a/..%2fsecret.txt", 404, "Not Found"},
      {"GET", "/absent.css", 404, "Not Found"},
      {"GET", "/secret.txt", 200, "secret"},
      {"GET", "//secret.txt", 200, "secret"},
  };
  for (const auto& c : cas) {
    auto r = requete(banc.port, c.methode, c.cible);
    EXPECT_EQ(r.code, c.code) << c.methode << " " << c.cible;
    EXPECT_EQ(r.corps, c.corps) << c.methode << " " << c.cible;
  }
  auto options = requete(banc.port, "OPTIONS", "/api/wifi/login");
  EXPECT_EQ(options.entete,
            "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\nCache-Control: no-store\r\n" +
                entetesSecurite() + "Connection: close\r\n\r\n");
  // A 405 is sent as plain text.
  EXPECT_NE(requete(banc.port, "PUT", "/x").entete.find("Content-Type: text/plain\r\n"), std::string::npos);
}

TEST(FichiersWifi, PageIndexMarqueeEtFichiersBruts) {
  Banc banc;
  banc.demarrer();
  const std::string marquee =
      R"(<html><head><title>Z</title><meta name="zivaro-wifi-host" content="1" /></head><body></body></html>)";
  // Each of these GET targets, API paths included, gets the marked index page; "/index.html"
  // itself is served unmarked.
  for (const char* cible : {"/", "/rejoindre-equipe?invite=123456", "/rejoindre-equipe/x.y", "/clients/liste",
                            "/api/wifi/login", "/api/wifi/mutate", "/a.b/c"}) {
    auto r = banc.get(cible);
    EXPECT_EQ(r.code, 200) << cible;
    EXPECT_EQ(r.corps, marquee) << cible;
    EXPECT_NE(r.entete.find("Content-Type: text/html; charset=utf-8\r\n"), std::string::npos) << cible;
  }
  auto brute = banc.get("/index.html");
  EXPECT_EQ(brute.corps, "<html><head><title>Z</title></head><body></body></html>");

  auto tete = requete(banc.port, "HEAD", "/assets/app.js");
  // HEAD is answered with the same body as GET.
  EXPECT_EQ(tete.corps, "console.log('é');");  // HEAD is answered like GET, body included
  EXPECT_NE(tete.entete.find("Content-Type: application/javascript; charset=utf-8\r\n"), std::string::npos);
  // The type is chosen from the extension without case (.PNG gives image/png); an unknown
  // extension gives application/octet-stream.
  auto png = banc.get("/assets/Logo.PNG");
  EXPECT_EQ(png.corps.size(), 10u);
  EXPECT_NE(png.entete.find("Content-Type: image/png\r\n"), std::string::npos);
  EXPECT_NE(banc.get("/secret.txt").entete.find("Content-Type: application/octet-stream\r\n"), std::string::npos);
}

TEST(FichiersWifi, IndexSansHeadOuAbsent) {
  Banc sansHead(Fichiers{{"/index.html", "<p>x</p></HEAD>"}});
  sansHead.demarrer();
  // Only a lower-case "</head>" takes the mark before it; with none, the mark is appended at the
  // end.
  EXPECT_EQ(sansHead.get("/").corps, R"(<p>x</p></HEAD><meta name="zivaro-wifi-host" content="1" />)");

  Banc deuxHead(Fichiers{{"/index.html", "</head></head>"}});
  deuxHead.demarrer();
  // Every "</head>" gets its own mark.
  EXPECT_EQ(
      deuxHead.get("/x").corps,
      R"(<meta name="zivaro-wifi-host" content="1" /></head><meta name="zivaro-wifi-host" content="1" /></head>)");

  Banc sansIndex(Fichiers{{"/app.js", "x"}});
  sansIndex.demarrer();
  auto r = sansIndex.get("/");
  // With no index.html, "/" answers 404 with a plain message.
  EXPECT_EQ(r.code, 404);
  EXPECT_EQ(r.corps, "index.html introuvable");
}

TEST(LectureRequete, EntetesMalformesFermesSansReponse) {
  Banc banc;
  banc.demarrer();
  // A head with no request line, or one with no target, is closed without an answer.
  EXPECT_EQ(envoyer(banc.port, "\r\n\r\n").texte, "");
  EXPECT_EQ(envoyer(banc.port, "GET\r\n\r\n").texte, "");
  EXPECT_EQ(envoyer(banc.port, "GET / HTTP/1.1\r\nHost: x\r\n", true).texte, "");  // head never ends
  // 70000 bytes with no header end exceed the 65535-byte head limit.
  EXPECT_EQ(envoyer(banc.port, std::string(70000, 'a')).texte, "");                // head over 65535 bytes
  // A head of just under the limit is still read.
  EXPECT_EQ(
      envoyer(banc.port, "GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\nX: " + std::string(65000, 'a') + "\r\n\r\n")
          .code,
      200);
  // Header names and values are trimmed, names compared without case, lines without ":" ignored.
  auto r =
      envoyer(banc.port,
              "POST /api/wifi/rejoindre HTTP/1.1\nsans deux points\n  CONTENT-length :  +12 \r\n hOsT :  127.0.0.1 \r\n"
              " content-TYPE :  application/json \r\n\r\n"
              "{\"code\":\"1\"}xyz");
  // Bare LF line ends are accepted and "+12" is read as 12, so the body is {"code":"1"} with "xyz"
  // dropped; unknown code "1" proves that body was parsed.
  EXPECT_EQ(r.json()["erreur"], "Code d'invitation introuvable sur l'appareil maître.");
}

TEST(LectureRequete, LongueurDeContenuEtCorps) {
  Banc banc;
  nlohmann::json snapshot = Banc::snapshotDeBase();
  snapshot["invitations"] = {{{"code", "123456"}, {"statut", "active"}, {"collaborateur_id", "c1"}}};
  banc.demarrer(snapshot);
  const std::string corps = R"({"code":"123456"})";
  const auto post = [&](const std::string& longueur, const std::string& envoye, bool fermer) {
    return envoyer(
        banc.port,
        "POST /api/wifi/rejoindre HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
            longueur + "\r\n\r\n" + envoye,
        fermer);
  };
  // A length that cannot be read gives an empty body, so the code is missing and the answer is
  // 404.
  EXPECT_EQ(post("abc", corps, false).code, 404) << "an unreadable length gives an empty body";
  EXPECT_EQ(post("99999999999999999999999", corps, false).code, 404) << "overflow counts as 0";
  // Content-Length 17 keeps only the JSON, and the valid invitation code gives 200.
  EXPECT_EQ(post(std::to_string(corps.size()), corps + "garbage", false).code, 200) << "body cut to its length";
  // Declared far longer than sent: the body is what arrived before the client stopped.
  EXPECT_EQ(post("99999999", corps, true).code, 200);
  EXPECT_EQ(post("20", corps, true).code, 200);
  // A client that goes silent without closing: once the read times out, what arrived is answered.
  auto silencieux = std::async(std::launch::async, [&] { return post("20", corps, false); });
  EXPECT_EQ(banc.avancerPendant(silencieux, 1000).code, 200);
  // Several headers of the same name: the last wins.
  auto r = envoyer(banc.port,
                   "POST /api/wifi/rejoindre HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                   "application/json\r\nContent-Length: 2\r\nContent-Length: " +
                       std::to_string(corps.size()) + "\r\n\r\n" + corps);
  // With two Content-Length headers, the later 17 is used; the earlier 2 would have cut the body
  // to invalid JSON.
  EXPECT_EQ(r.code, 200);
  // Invalid JSON is an empty object: the code is then missing.
  EXPECT_EQ(post("5", "{nope", false).json()["erreur"], "Code d'invitation introuvable sur l'appareil maître.");
  // Nesting deep enough to exhaust a stack is refused like invalid JSON.
  const std::string profond = std::string(200000, '[');
  // 200000 opening brackets are handled like invalid JSON: an empty object, so the code is
  // missing.
  EXPECT_EQ(post(std::to_string(profond.size()), profond, false).code, 404);
}

TEST(LectureRequete, DecodagePourcentDuChemin) {
  Banc banc(Fichiers{{"/index.html", "<head></head>"}, {"/dossier a/f+b.js", "ok"}, {"/é.css", "e"}});
  banc.demarrer();
  // In the path, "%20" and "+" both decode to a space and "%2b" or "%2B" to "+"; multi-byte UTF-8
  // escapes decode to their character.
  EXPECT_EQ(banc.get("/dossier%20a/f%2bb.js").corps, "ok");
  EXPECT_EQ(banc.get("/dossier+a/f%2Bb.js").corps, "ok");
  EXPECT_EQ(banc.get("/%C3%A9.css").corps, "e");
  EXPECT_EQ(banc.get("/%E9.css").code, 404);  // invalid UTF-8 becomes U+FFFD
  EXPECT_EQ(banc.get("/%zz.css").code, 404);
  // A bad escape or a trailing "%" gives 404.
  EXPECT_EQ(banc.get("/%C3%A9.css%").code, 404);
  EXPECT_EQ(banc.get("/%2E%2E/secret.txt").code, 404);
}

// At the cap, a new connection displaces the oldest one still reading its request.
TEST(LectureRequete, AuPlafondLaPlusAncienneEnLectureCedeSaPlace) {
  LimitesConnexions limites;
  // With a cap of two, the silent connections a and b fill every place before the request made
  // through banc.get.
  limites.maximum = 2;
  Banc banc(fichiersInterface(), limites);
  banc.demarrer();
  asio::io_context io;
  // Two silent connections take both places.
  tcp::socket a(io), b(io);
  a.connect({asio::ip::address_v4::loopback(), banc.port});
  b.connect({asio::ip::address_v4::loopback(), banc.port});
  EXPECT_EQ(banc.get("/api/wifi/info").code, 200);
  // The request made after them succeeds, and a, the oldest one still reading, is closed without
  // an answer.
  EXPECT_TRUE(fermeeSansReponse(a, 500));
}

}  // namespace
}  // namespace zivaro::lan::test
