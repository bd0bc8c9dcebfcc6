// Revalidation and compression of the LAN answers: what keeps an idle device's exchange
// near zero on a real Wi-Fi.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "banc_lan.hpp"
#include "compression/gzip.hpp"
#include "etat/champs_registres.hpp"
#include "http/negociation.hpp"

namespace zivaro::lan::test {
namespace {

nlohmann::json ecriture(const std::string& op, const std::string& id) {
  return {{"op_uuid", op}, {"type", "upsert"}, {"table", "clients_pme_dev"}, {"record", {{"id", id}}}};
}

TEST(NegociationWifi, AcceptEncodingEtPoids) {
  struct Cas {
    const char* valeur;
    bool gzip;
  };
  const Cas cas[] = {
      {"", false},
      {"gzip", true},
      {"gzip, deflate, br", true},
      {"GZip;Q=0.5", true},
      {"x-gzip", true},
      {"br;q=1.0, gzip;q=0.001", true},
      {"gzip;q=0", false},
      {"gzip;q=0.000", false},
      {"gzip ; q=0 , *", false},  // refused by name, whatever "*" says
      {"*", true},
      {"*;q=0", false},
      {"deflate, br", false},
      {"identity", false},
      {"gzip;q=abc", false},  // not a weight of the grammar
      {"gzip;q=1.001", false},
      {"gzip;q=0.5;level=1", true},
      {"gzips", false},
  };
  for (const auto& c : cas) EXPECT_EQ(accepteGzip(c.valeur), c.gzip) << c.valeur;
}

TEST(NegociationWifi, IfNoneMatchComparaisonFaible) {
  const std::string tag = "\"a1-7-ff\"";
  struct Cas {
    const char* valeur;
    bool correspond;
  };
  const Cas cas[] = {
      {"\"a1-7-ff\"", true},
      {"W/\"a1-7-ff\"", true},
      {"\"x\", \"a1-7-ff\"", true},
      {"\"x\",W/\"a1-7-ff\" , \"y\"", true},
      {" * ", true},
      {"\"a,b\", \"a1-7-ff\"", true},  // a comma inside a tag is part of it
      {"", false},
      {"\"a1-7-f\"", false},
      {"a1-7-ff", false},         // unquoted: not a tag
      {"\"x\", a1-7-ff", false},  // the list stops at the first fault
      {"\"a1-7-ff", false},       // never closed
      {"\"a1-7-ff-gzip\"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(etiquetteCorrespond(c.valeur, tag), c.correspond) << c.valeur;
  EXPECT_TRUE(etiquetteCorrespond("\"t\"", "W/\"t\""));
}

// The tag follows every change of the body, and a matching If-None-Match gets 304 with no body.
TEST(RevalidationWifi, TroisCentQuatreTantQueRienNeChange) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  auto premiere = banc.get("/api/wifi/snapshot", jeton);
  ASSERT_EQ(premiere.code, 200);
  const std::string tag = champ(premiere, "ETag");
  ASSERT_GE(tag.size(), 3u);
  EXPECT_EQ(tag.front(), '"');  // strong: no W/
  EXPECT_EQ(tag.back(), '"');
  EXPECT_EQ(champ(premiere, "Cache-Control"), "private, no-cache");
  EXPECT_EQ(champ(premiere, "Vary"), "Accept-Encoding");

  // Byte for byte: no body, neither its length nor its type, every other header kept.
  auto confirmee = banc.lire("/api/wifi/snapshot", jeton, siAucun(tag));
  EXPECT_EQ(confirmee.texte, "HTTP/1.1 304 Not Modified\r\nCache-Control: private, no-cache\r\nETag: " + tag +
                                 "\r\nVary: Accept-Encoding\r\n" + entetesSecurite() + "Connection: close\r\n\r\n");
  for (const std::string& liste : {"\"autre\", " + tag, "W/" + tag, std::string("*")}) {
    EXPECT_EQ(banc.lire("/api/wifi/snapshot", jeton, siAucun(liste)).code, 304) << liste;
  }
  EXPECT_EQ(banc.lire("/api/wifi/snapshot", jeton, siAucun("\"autre\"")).code, 200);
  // The Host check still comes first.
  auto ailleurs =
      envoyer(banc.port, "GET /api/wifi/snapshot HTTP/1.1\r\nHost: rebond.example\r\nAuthorization: Bearer " + jeton +
                             "\r\n" + siAucun(tag) + "\r\n");
  EXPECT_EQ(ailleurs.code, 421);

  // A publication, then a device's write: each gives a new tag and the full body.
  std::string courant = tag;
  const auto changer = [&](const char* quoi, auto&& action) {
    action();
    auto r = banc.lire("/api/wifi/snapshot", jeton, siAucun(courant));
    ASSERT_EQ(r.code, 200) << quoi;
    EXPECT_NE(champ(r, "ETag"), courant) << quoi;
    EXPECT_EQ(r.json()["revision"], banc.get("/api/wifi/snapshot", jeton).json()["revision"]) << quoi;
    courant = champ(r, "ETag");
    EXPECT_EQ(banc.lire("/api/wifi/snapshot", jeton, siAucun(courant)).code, 304) << quoi;
  };
  changer("publication", [&] { banc.wifi->majSnapshot(Banc::snapshotDeBase().dump()); });
  changer("écriture", [&] { ASSERT_EQ(banc.mutation(jeton, ecriture("op-1", "k9"))["ok"], true); });
  // A pull changes nothing a device reads.
  banc.tirer();
  EXPECT_EQ(banc.lire("/api/wifi/snapshot", jeton, siAucun(courant)).code, 304);
}

TEST(RevalidationWifi, UnTagParCompteEtLaSessionDAbord) {
  Banc banc;
  banc.demarrer();
  const std::string gestionnaire = banc.connecter();
  const std::string operateur = banc.connecter("ope");
  const std::string tagGestionnaire = champ(banc.get("/api/wifi/snapshot", gestionnaire), "ETag");
  const std::string tagOperateur = champ(banc.get("/api/wifi/snapshot", operateur), "ETag");
  EXPECT_NE(tagGestionnaire, tagOperateur);
  // Another account's tag does not confirm this account's copy.
  EXPECT_EQ(banc.lire("/api/wifi/snapshot", operateur, siAucun(tagGestionnaire)).code, 200);

  // A revoked session, or none, is refused even with the current tag.
  banc.wifi->revoquerSession(operateur);
  auto revoquee = banc.lire("/api/wifi/snapshot", operateur, siAucun(tagOperateur));
  EXPECT_EQ(revoquee.code, 401);
  EXPECT_EQ(revoquee.json()["erreur"], "Session révoquée par le Propriétaire.");
  EXPECT_EQ(champ(revoquee, "ETag"), "");
  EXPECT_EQ(banc.lire("/api/wifi/snapshot", "", siAucun("*")).code, 401);
  // An account deactivated by the principal: the same.
  auto snapshot = Banc::snapshotDeBase();
  snapshot["comptes"][1]["actif"] = false;
  banc.wifi->majSnapshot(snapshot.dump());
  EXPECT_EQ(banc.lire("/api/wifi/snapshot", gestionnaire, siAucun("*")).code, 401);
}

// The revision starts again at a restart and is raised to the file's: the same number can
// come back with other contents, so the tag of the former process never matches.
TEST(RevalidationWifi, PasDeTagRepris) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  ASSERT_EQ(banc.mutation(jeton, ecriture("op-1", "k9"))["ok"], true);  // written to the state file
  auto avant = banc.get("/api/wifi/snapshot", jeton);
  const auto revision = avant.json()["revision"];

  banc.redemarrerHote();
  banc.demarrer();
  auto apres = banc.lire("/api/wifi/snapshot", jeton, siAucun(champ(avant, "ETag")));
  ASSERT_EQ(apres.code, 200);
  EXPECT_EQ(apres.json()["revision"], revision);          // the same number…
  EXPECT_NE(champ(apres, "ETag"), champ(avant, "ETag"));  // …under another tag
}

TEST(CompressionWifi, SnapshotEnGzipSelonAcceptEncoding) {
  Banc banc;
  auto snapshot = Banc::snapshotDeBase();
  for (int i = 0; i < 300; ++i) {
    snapshot["tables"]["clients_pme_dev"].push_back(
        {{"id", "c" + std::to_string(i)}, {"nom", "Client " + std::to_string(i)}, {"ville", "Abidjan"}});
  }
  banc.demarrer(snapshot);
  const std::string jeton = banc.connecter();
  const auto brut = banc.get("/api/wifi/snapshot", jeton);
  ASSERT_EQ(brut.code, 200);
  EXPECT_EQ(champ(brut, "Content-Encoding"), "");

  auto gz = banc.lire("/api/wifi/snapshot", jeton, "Accept-Encoding: gzip, deflate\r\n");
  ASSERT_EQ(gz.code, 200);
  EXPECT_EQ(champ(gz, "Content-Encoding"), "gzip");
  EXPECT_EQ(champ(gz, "Vary"), "Accept-Encoding");
  EXPECT_EQ(champ(gz, "Content-Length"), std::to_string(gz.corps.size()));
  EXPECT_LT(gz.corps.size(), brut.corps.size() / 4);
  auto decode = compression::decompresserGzip(gz.corps);
  ASSERT_TRUE(decode);
  EXPECT_TRUE(*decode == brut.corps);
  // Other bytes, another tag; each confirms only its own.
  const std::string tagGz = champ(gz, "ETag");
  EXPECT_NE(tagGz, champ(brut, "ETag"));
  EXPECT_EQ(banc.lire("/api/wifi/snapshot", jeton, "Accept-Encoding: gzip\r\n" + siAucun(tagGz)).code, 304);
  EXPECT_EQ(banc.lire("/api/wifi/snapshot", jeton, siAucun(tagGz)).code, 200);

  for (const char* refus : {"gzip;q=0", "br", "identity, *;q=0"}) {
    auto r = banc.lire("/api/wifi/snapshot", jeton, std::string("Accept-Encoding: ") + refus + "\r\n");
    EXPECT_EQ(champ(r, "Content-Encoding"), "") << refus;
    EXPECT_TRUE(r.corps == brut.corps) << refus;
  }
  // Small answers travel as they are.
  auto info = banc.lire("/api/wifi/info", "", "Accept-Encoding: gzip\r\n");
  EXPECT_EQ(champ(info, "Content-Encoding"), "");
  EXPECT_EQ(info.json()["app_nom"], "ZIVARO Orbelle Pro");
}

TEST(CompressionWifi, FichiersDeLInterfaceEnGzip) {
  std::string script;
  while (script.size() < 20000) script += "export const f" + std::to_string(script.size()) + " = () => 'Orbelle';\n";
  auto fichiers = fichiersInterface();
  fichiers["/assets/index.js"] = script;
  fichiers["/index.html"] = "<html><head><title>Z</title>" + std::string(2000, ' ') + "</head><body></body></html>";
  Banc banc(fichiers);
  banc.demarrer();

  // Derived from the table's bytes on the first request.
  auto gz = banc.lire("/assets/index.js", "", "Accept-Encoding: gzip\r\n");
  ASSERT_EQ(gz.code, 200);
  EXPECT_EQ(champ(gz, "Content-Encoding"), "gzip");
  EXPECT_EQ(champ(gz, "Content-Type"), "application/javascript; charset=utf-8");
  EXPECT_EQ(champ(gz, "Vary"), "Accept-Encoding");
  EXPECT_EQ(champ(gz, "Cache-Control"), "no-store");
  auto decode = compression::decompresserGzip(gz.corps);
  ASSERT_TRUE(decode);
  EXPECT_TRUE(*decode == script);
  auto brut = banc.lire("/assets/index.js", "", "Accept-Encoding: gzip;q=0\r\n");
  EXPECT_EQ(champ(brut, "Content-Encoding"), "");
  EXPECT_EQ(champ(brut, "Vary"), "Accept-Encoding");
  EXPECT_TRUE(brut.corps == script);
  // HEAD announces what GET sends.
  auto tete = banc.lire("/assets/index.js", "", "Accept-Encoding: gzip\r\n", "HEAD");
  EXPECT_EQ(champ(tete, "Content-Encoding"), "gzip");
  EXPECT_EQ(champ(tete, "Content-Length"), std::to_string(gz.corps.size()));

  // The index page, marked for devices, is compressed as it is served.
  const std::string page = banc.get("/rejoindre-equipe").corps;
  auto pageGz = banc.lire("/rejoindre-equipe", "", "Accept-Encoding: gzip\r\n");
  EXPECT_EQ(champ(pageGz, "Content-Encoding"), "gzip");
  auto pageDecodee = compression::decompresserGzip(pageGz.corps);
  ASSERT_TRUE(pageDecodee);
  EXPECT_EQ(*pageDecodee, page);
  EXPECT_NE(page.find("zivaro-wifi-host"), std::string::npos);

  // Files gzip does not shrink travel as they are and do not vary.
  auto image = banc.lire("/assets/Logo.PNG", "", "Accept-Encoding: gzip\r\n");
  EXPECT_EQ(image.code, 200);
  EXPECT_EQ(champ(image, "Content-Encoding"), "");
  EXPECT_EQ(champ(image, "Vary"), "");
}

// Whatever the principal publishes, or a restored queue replays, devices get the five
// register tables and nothing else.
TEST(SnapshotWifi, SeulesLesTablesDeRegistre) {
  Banc banc;
  auto snapshot = Banc::snapshotDeBase();
  snapshot["tables"]["comptes"] = {{{"id", "c1"}, {"mot_de_passe_hash_hex", "secret-empreinte"}}};
  snapshot["tables"]["journal"] = {{{"id", "j1"}, {"action", "secret-journal"}}};
  snapshot["tables"]["meta"] = {{"cle", "secret-meta"}};
  auto& projets = snapshot["tables"]["projets_freelance"] = nlohmann::json::array();
  for (int i = 0; i < 40; ++i) projets.push_back({{"id", "p" + std::to_string(i)}, {"nom", "Projet"}});
  banc.demarrer(snapshot);
  const std::string jeton = banc.connecter();

  const auto verifier = [&](const char* quand) {
    for (const bool gzip : {false, true}) {
      auto r = banc.lire("/api/wifi/snapshot", jeton, gzip ? "Accept-Encoding: gzip\r\n" : "");
      ASSERT_EQ(r.code, 200) << quand;
      ASSERT_EQ(champ(r, "Content-Encoding"), gzip ? "gzip" : "") << quand;
      const std::string corps = gzip ? compression::decompresserGzip(r.corps).value_or("") : r.corps;
      EXPECT_EQ(corps.find("secret"), std::string::npos) << quand << "\n" << corps;
      for (const auto& [nom, table] : nlohmann::json::parse(corps)["tables"].items()) {
        EXPECT_TRUE(estTableRegistre(nom)) << quand << " : " << nom;
      }
    }
  };
  verifier("publication");
  EXPECT_TRUE(banc.get("/api/wifi/snapshot", jeton).json()["tables"].contains("projets_freelance"));

  // A queue restored from the state file naming another table replays onto the copy, and still never leaves.
  ASSERT_EQ(banc.mutation(jeton, ecriture("op-1", "k9"))["ok"], true);
  const auto chemin = banc.wifi->cheminEtat();
  banc.redemarrerHote();
  std::ifstream entree(chemin);
  auto etat = nlohmann::json::parse(entree);
  entree.close();
  etat["mutations"].push_back({{"op_uuid", "op-2"},
                               {"type", "upsert"},
                               {"table", "journal"},
                               {"record", {{"id", "j2"}, {"action", "secret-rejoue"}}},
                               {"utilisateur", "compta.sud"}});
  std::ofstream(chemin) << etat.dump();
  banc.demarrer(snapshot);
  verifier("file rejouée");
}

}  // namespace
}  // namespace zivaro::lan::test
