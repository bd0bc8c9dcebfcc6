// What a peer on the same Wi-Fi may try: writing outside the registers, overflowing
// versions, huge operation ids, guessing invitation codes, trickling requests, and the
// fading of an address's failed sign-ins.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

#include "clients_lents.hpp"
#include "etat/champs_registres.hpp"
#include "transport/registre_connexions.hpp"

namespace zivaro::lan::test {
namespace {

using asio::ip::tcp;
using namespace std::chrono_literals;

nlohmann::json ecriture(const std::string& op, const std::string& table, nlohmann::json record = {{"id", "k1"}}) {
  return {{"op_uuid", op}, {"type", "upsert"}, {"table", table}, {"record", std::move(record)}};
}

TEST(TablesMutation, SeulesLesCinqTablesDeRegistres) {
  Banc banc;
  banc.demarrer();
  const std::string gest = banc.connecter();
  const std::string lect = banc.connecter("lect");
  const auto fichier = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  const auto avant = banc.get("/api/wifi/snapshot", gest).json();
  for (const char* table : {"comptes", "journal", "meta", "parametres", "profil", "invitations_equipe", "formation",
                            "clients", "Clients_pme_dev", "clients_pme_dev "}) {
    for (const char* type : {"upsert", "delete"}) {
      int code = 0;
      nlohmann::json m = ecriture(std::string("op-") + table + type, table,
                                  {{"id", "c1"}, {"role", "proprietaire"}, {"pin_hash_hex", "autre"}});
      m["type"] = type;
      m["id"] = "c1";
      EXPECT_EQ(banc.mutation(gest, m, &code),
                nlohmann::json({{"ok", false}, {"erreur", std::string("Table de mutation non autorisée : ") + table}}))
          << table << " " << type;
      EXPECT_EQ(code, 400);
    }
  }
  // Nothing queued, stored or counted; the state file was not even written.
  EXPECT_EQ(banc.get("/api/wifi/snapshot", gest).json(), avant);
  EXPECT_EQ(banc.tirer()["mutations"], nlohmann::json::array());
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(fichier))["applied_op_uuids"], nlohmann::json::array());

  // The earlier checks still come first; the refusal comes before the de-duplication.
  EXPECT_EQ(banc.mutation(lect, ecriture("o1", "comptes"))["erreur"],
            "Rôle Lecteur : accès strictement en lecture seule.");
  EXPECT_EQ(banc.mutation(gest, ecriture("", "comptes"))["erreur"],
            "Paramètres de mutation incomplets (table/op_uuid).");
  EXPECT_EQ(banc.mutation(gest, ecriture("u1", "clients_pme_dev"))["ok"], true);
  EXPECT_EQ(banc.mutation(gest, ecriture("u1", "comptes"))["erreur"], "Table de mutation non autorisée : comptes");
  for (const auto& registre : registres()) {
    const std::string table(registre.table);
    EXPECT_EQ(banc.mutation(gest, ecriture("v-" + table, table))["ok"], true) << table;
  }
}

// The host's registers are the interface's: the `table` of every module definition among
// the interface's sources, with each field's key, label and type in order.
TEST(TablesMutation, MemesRegistresEtChampsQueLeCatalogueDeLInterface) {
  const std::regex champTable(R"re(\btable:\s*"([^"]+)")re");
  const std::regex cle(R"re(\bcle:)re");
  const std::regex champ(R"re(\{\s*cle:\s*"([^"]+)",\s*libelle:\s*"([^"]+)",\s*type:\s*"([^"]+)")re");
  const std::map<std::string, TypeChamp> types = {{"texte", TypeChamp::Texte},     {"textarea", TypeChamp::TexteLong},
                                                  {"select", TypeChamp::Choix},    {"statut", TypeChamp::Statut},
                                                  {"date", TypeChamp::Date},       {"entier", TypeChamp::Entier},
                                                  {"montant", TypeChamp::Montant}, {"calcule", TypeChamp::Calcule}};
  using Champs = std::vector<std::tuple<std::string, std::string, TypeChamp>>;
  std::map<std::string, Champs> interface;
  for (const auto& entree : std::filesystem::recursive_directory_iterator(ZIVARO_RACINE "/interface/core")) {
    const std::string nom = entree.path().filename().string();
    if (!entree.is_regular_file() || !nom.ends_with(".ts") || nom.ends_with(".test.ts")) continue;
    std::ifstream f(entree.path());
    const std::string texte{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (texte.find(": DefinitionModule = {") == std::string::npos) continue;
    std::smatch table;
    ASSERT_TRUE(std::regex_search(texte, table, champTable)) << nom;
    Champs& champs = interface[table[1]];
    for (std::sregex_iterator it(texte.begin(), texte.end(), champ), fin; it != fin; ++it) {
      ASSERT_TRUE(types.contains((*it)[3])) << nom << " : " << (*it)[3];
      champs.emplace_back((*it)[1], (*it)[2], types.at((*it)[3]));
    }
    // Every field was read: a field written another way would otherwise go unseen.
    const auto cles = std::distance(std::sregex_iterator(texte.begin(), texte.end(), cle), std::sregex_iterator());
    EXPECT_EQ(champs.size(), static_cast<std::size_t>(cles))
        << nom << " : un champ n'a pas la forme { cle, libelle, type }";
  }
  std::map<std::string, Champs> hote;
  for (const auto& registre : registres()) {
    Champs& champs = hote[std::string(registre.table)];
    for (const auto& c : registre.champs) champs.emplace_back(c.cle, c.libelle, c.type);
  }
  EXPECT_EQ(interface, hote);
  EXPECT_EQ(registres().size(), 5u);
}

TEST(VersionsMutation, BorneDeuxPuissanceCinquanteTroisMoinsUn) {
  constexpr std::uint64_t max = 9007199254740991;  // 2^53 − 1
  struct Cas {
    const char* nom;
    nlohmann::json versionStockee;  // of the record "k1" in the snapshot
    nlohmann::json base;            // null: absent
    bool force;
    int code;
    std::uint64_t versionEcrite;
  };
  const Cas cas[] = {
      {"base au plafond moins un", 3, max - 1, false, 200, max},
      {"base au plafond : la suivante le passerait", 3, max, true, 400, 0},
      {"base au-dessus", 3, max + 1, true, 400, 0},
      {"base 2^64 − 1 ne revient pas à 0", 3, std::numeric_limits<std::uint64_t>::max(), true, 400, 0},
      {"base en virgule au-dessus", 3, 1e300, true, 400, 0},
      {"stockée au plafond", max, nullptr, true, 400, 0},
      {"stockée au-dessus", max + 1, nullptr, true, 400, 0},
      {"stockée au plafond moins un", max - 1, nullptr, true, 200, max},
      {"base au plafond sur une fiche nouvelle (restaurée)", nullptr, max, true, 200, 1},
      {"base au-dessus sur une fiche nouvelle", nullptr, max + 1, false, 400, 0},
  };
  for (const auto& c : cas) {
    Banc banc;
    auto snapshot = Banc::snapshotDeBase();
    if (c.versionStockee.is_null()) {
      snapshot["tables"]["clients_pme_dev"] = nlohmann::json::array();
    } else {
      snapshot["tables"]["clients_pme_dev"][0]["version_enregistrement"] = c.versionStockee;
    }
    banc.demarrer(snapshot);
    const std::string jeton = banc.connecter();
    nlohmann::json m = ecriture("op", "clients_pme_dev");
    if (!c.base.is_null()) m["base_version"] = c.base;
    if (c.force) m["force"] = true;
    int code = 0;
    const auto r = banc.mutation(jeton, m, &code);
    EXPECT_EQ(code, c.code) << c.nom;
    if (c.code == 200) {
      EXPECT_EQ(r["record"]["version_enregistrement"], c.versionEcrite) << c.nom;
    } else {
      EXPECT_EQ(r, nlohmann::json({{"ok", false}, {"erreur", "Version d'enregistrement invalide."}})) << c.nom;
      EXPECT_EQ(banc.tirer()["mutations"].size(), 0u) << c.nom;
      EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).json()["tables"]["clients_pme_dev"],
                snapshot["tables"]["clients_pme_dev"])
          << c.nom;
    }
  }
}

TEST(OperationMutation, IdentifiantDeCentVingtHuitCaracteresAuPlus) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  std::string e128;
  for (int i = 0; i < 128; ++i) e128 += "é";  // characters, not bytes
  struct Cas {
    std::string op;
    int code;
  };
  const Cas cas[] = {{std::string(128, 'a'), 200},
                     {std::string(129, 'a'), 400},
                     {e128, 200},
                     {e128 + "é", 400},
                     {std::string(1 << 20, 'b'), 400}};
  for (const auto& c : cas) {
    int code = 0;
    const auto r = banc.mutation(jeton, ecriture(c.op, "clients_pme_dev"), &code);
    EXPECT_EQ(code, c.code) << c.op.size();
    if (c.code == 400) {
      EXPECT_EQ(r["erreur"], "Paramètres de mutation incomplets (table/op_uuid).");
    }
  }
  EXPECT_EQ(banc.tirer()["mutations"].size(), 2u);
}

nlohmann::json invitations() {
  return {{{"code", "123456"}, {"statut", "active"}, {"collaborateur_id", "c1"}},
          {{"code", "222222"}, {"statut", "consommee"}, {"collaborateur_id", "c1"}}};
}

std::string codeDepuis(Banc& banc, const std::string& source, const std::string& code, int* statut = nullptr) {
  auto r = requeteDepuis(source, banc.port, "POST", "/api/wifi/rejoindre", nlohmann::json({{"code", code}}).dump());
  if (statut) *statut = r.code;
  return r.json().value("erreur", "");
}

TEST(CodesInvitation, DepuisUneAdresse) {
  Banc banc;
  auto snapshot = Banc::snapshotDeBase();
  snapshot["invitations"] = invitations();
  banc.demarrer(snapshot);
  int statut = 0;
  // A code that is found, right or not usable, never counts.
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(codeDepuis(banc, "127.0.0.2", "222222", &statut), "Cette invitation a déjà été utilisée.");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(codeDepuis(banc, "127.0.0.2", std::to_string(900000 + i), &statut),
              "Code d'invitation introuvable sur l'appareil maître.");
  }
  // The right code is refused too while the wait runs; other addresses are not held.
  EXPECT_EQ(codeDepuis(banc, "127.0.0.2", "123456", &statut),
            "Trop de tentatives de code d'invitation. Réessayez dans 30 secondes.");
  EXPECT_EQ(statut, 429);
  codeDepuis(banc, "127.0.0.3", "123456", &statut);
  EXPECT_EQ(statut, 200);
  banc.maintenant += 30000;
  codeDepuis(banc, "127.0.0.2", "000000", &statut);  // eleventh wrong code: 60 s
  EXPECT_EQ(codeDepuis(banc, "127.0.0.2", "123456"),
            "Trop de tentatives de code d'invitation. Réessayez dans 60 secondes.");
  banc.maintenant += 60000;
  codeDepuis(banc, "127.0.0.2", "123456", &statut);
  EXPECT_EQ(statut, 200);
  codeDepuis(banc, "127.0.0.2", "000000");  // twelfth within the window: 120 s
  EXPECT_EQ(codeDepuis(banc, "127.0.0.2", "123456"),
            "Trop de tentatives de code d'invitation. Réessayez dans 120 secondes.");
}

TEST(EchecsAdresse, FenetreGlissanteDeQuinzeMinutes) {
  Banc banc;
  banc.demarrer();
  const auto echec = [&] { return banc.post("/api/wifi/login", {{"identifiant", "inconnu"}}).code; };
  const auto patron = [&] {
    return banc.post("/api/wifi/login", {{"identifiant", "patron"}, {"pin_hash_hex", "pin-Patron"}}).code;
  };
  for (int i = 0; i < 19; ++i) EXPECT_EQ(echec(), 401);
  banc.maintenant += 600000;
  EXPECT_EQ(echec(), 401);  // the twentieth within 15 minutes
  EXPECT_EQ(patron(), 429);
  banc.maintenant += 300000;  // the first nineteen have faded; the wait is over
  EXPECT_EQ(patron(), 200);
  for (int i = 0; i < 18; ++i) EXPECT_EQ(echec(), 401);
  EXPECT_EQ(patron(), 200);  // nineteen in the window
  EXPECT_EQ(echec(), 401);
  EXPECT_EQ(patron(), 429);
}

TEST(RegistreConnexions, PlafondsEtEviction) {
  RegistreConnexions r(3, 2);
  const auto a0 = r.admettre("a");
  const auto a1 = r.admettre("a");
  ASSERT_TRUE(a0 && a1);
  EXPECT_FALSE(r.admettre("a")) << "two from one address at most";
  const auto b = r.admettre("b");
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->evincee);
  // At the cap the oldest connection still reading gives way.
  EXPECT_TRUE(r.finirLecture(a0->id));
  const auto c = r.admettre("c");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->evincee, a1->id);
  EXPECT_FALSE(r.finirLecture(a1->id)) << "displaced before its request was read";
  EXPECT_EQ(r.total(), 3u);
  // With every connection being answered, a new one is refused.
  EXPECT_TRUE(r.finirLecture(b->id));
  EXPECT_TRUE(r.finirLecture(c->id));
  EXPECT_FALSE(r.admettre("d"));
  // One that has sent its answer gives way first, even to a reader's newcomer.
  r.finirReponse(b->id);
  const auto d = r.admettre("d");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->evincee, b->id);
  r.retirer(b->id);
  EXPECT_EQ(r.total(), 3u);
  // At an address's bound, only that address's own finished connections give way.
  RegistreConnexions parAdresse(10, 2);
  const auto x0 = parAdresse.admettre("x");
  const auto x1 = parAdresse.admettre("x");
  const auto y = parAdresse.admettre("y");
  parAdresse.finirLecture(y->id);
  parAdresse.finirReponse(y->id);
  EXPECT_FALSE(parAdresse.admettre("x"));
  parAdresse.finirLecture(x1->id);
  parAdresse.finirReponse(x1->id);
  const auto x2 = parAdresse.admettre("x");
  ASSERT_TRUE(x2);
  EXPECT_EQ(x2->evincee, x1->id);
  EXPECT_FALSE(parAdresse.admettre("x"));
  (void)x0;
}

struct Goutte {
  bool fermee = false;  // by the server, before the peer was done
  ReponseBrute reponse;
};

// A peer that sends `debut`, then one byte of `goutte` for every 20 ms of the server's
// clock, for at most 5 s of it.
Goutte goutteAGoutte(Banc& banc, const std::string& debut, char goutte) {
  asio::io_context io;
  tcp::socket s = connecterDepuis(io, "127.0.0.2", banc.port);
  asio::write(s, asio::buffer(debut));
  s.non_blocking(true);
  Goutte g;
  std::array<char, 4096> tampon;
  for (int i = 0; i < 250 && !g.fermee; ++i) {
    asio::error_code ec;
    const std::size_t n = s.read_some(asio::buffer(tampon), ec);
    if (!ec) {
      g.reponse.texte.append(tampon.data(), n);
    } else if (ec == asio::error::would_block) {
      s.write_some(asio::buffer(&goutte, 1), ec);
      banc.avancer(20);
      std::this_thread::sleep_for(1ms);
    } else {
      g.fermee = true;
    }
  }
  if (g.reponse.texte.size() > 12) g.reponse.code = std::stoi(g.reponse.texte.substr(9, 3));
  return g;
}

TEST(ClientsLents, EcheancesDeLEnteteEtDuCorps) {
  LimitesConnexions enteteCourte;
  enteteCourte.delais.entete = 300ms;
  Banc banc(fichiersInterface(), enteteCourte);
  auto snapshot = Banc::snapshotDeBase();
  snapshot["invitations"] = invitations();
  banc.demarrer(snapshot);
  // A head that never ends is closed without an answer, however steadily it trickles in.
  auto entete = goutteAGoutte(banc, "GET /api/wifi/info HTTP/1.1\r\nX: ", 'a');
  EXPECT_TRUE(entete.fermee);
  EXPECT_EQ(entete.reponse.texte, "");

  // The bodies' server keeps the usual 10 s for heads: it may read one after the clock moved.
  LimitesConnexions corpsCourt;
  corpsCourt.delais.corps = 300ms;
  Banc lent(fichiersInterface(), corpsCourt);
  lent.demarrer(snapshot);
  // A body that trickles is answered with what arrived once its time is up.
  auto corps = goutteAGoutte(lent,
                             "POST /api/wifi/rejoindre HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                             "application/json\r\nContent-Length: 1000\r\n\r\n{\"code\":",
                             ' ');
  EXPECT_TRUE(corps.fermee);
  EXPECT_EQ(corps.reponse.code, 404);
  // A body's time grows with its declared length: 64 KiB at 16 KiB/s is 4.3 s in all, so
  // this one, complete after 400 ms, is read whole and its code found.
  asio::io_context io;
  tcp::socket gros = connecterDepuis(io, "127.0.0.2", lent.port);
  const std::string corpsGros = R"({"code":"123456")" + std::string(65536 - 17, ' ') + "}";
  asio::write(gros, asio::buffer("POST /api/wifi/rejoindre HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                                 "application/json\r\nContent-Length: 65536\r\n\r\n" +
                                 corpsGros.substr(0, 30000)));
  for (int i = 0; i < 20; ++i) {  // 400 ms, past the bare 300 ms
    lent.avancer(20);
    std::this_thread::sleep_for(1ms);
  }
  asio::write(gros, asio::buffer(corpsGros.substr(30000)));
  std::string recu;
  asio::error_code ec;
  std::array<char, 4096> tampon;
  while (!ec) recu.append(tampon.data(), gros.read_some(asio::buffer(tampon), ec));
  EXPECT_TRUE(recu.starts_with("HTTP/1.1 200")) << recu;
}

TEST(ClientsLents, SeizeConnexionsParAdresse) {
  Banc banc;
  banc.demarrer();
  asio::io_context io;
  std::vector<tcp::socket> muettes;
  for (int i = 0; i < 16; ++i) muettes.push_back(connecterDepuis(io, "127.0.0.2", banc.port));
  EXPECT_EQ(requeteDepuis("127.0.0.2", banc.port, "GET", "/api/wifi/info").texte, "");
  EXPECT_EQ(requeteDepuis("127.0.0.3", banc.port, "GET", "/api/wifi/info").code, 200);
  EXPECT_EQ(banc.get("/api/wifi/info").code, 200);
  muettes.pop_back();
  ReponseBrute r;
  for (int essai = 0; essai < 100 && r.code != 200; ++essai) {
    r = requeteDepuis("127.0.0.2", banc.port, "GET", "/api/wifi/info");
    if (r.code != 200) std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(r.code, 200);
}

// 72 trickling connections over eight addresses, past the 64 the server holds: a device at
// another address is answered every time, sign-in, read and write included.
TEST(ClientsLents, UnAppareilEstServiMalgreSoixanteDouzeConnexionsLentes) {
  Banc banc;
  banc.demarrer();
  ClientsLents entetes(banc.port, "GET /api/wifi/info HTTP/1.1\r\nX-Lent: ", 'a', 36, 8);
  ClientsLents corps(banc.port, "POST /api/wifi/mutate HTTP/1.1\r\nContent-Length: 4194304\r\n\r\n", ' ', 36, 8);
  const auto ouvertes = [&] { return entetes.ouvertes() + corps.ouvertes(); };
  // Waits (5 s at most) until the slow peers have opened more than `n` connections.
  const auto attendrePlusDe = [&](int n) {
    for (int i = 0; i < 1000 && ouvertes() <= n; ++i) std::this_thread::sleep_for(5ms);
  };
  attendrePlusDe(72);  // the server has taken them all and displaced some
  const std::string jeton = banc.connecter();
  for (int i = 0; i < 10; ++i) {
    const int avant = ouvertes();
    EXPECT_EQ(banc.get("/api/wifi/info").code, 200);
    EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).code, 200);
    EXPECT_EQ(banc.mutation(jeton, ecriture("op-" + std::to_string(i), "clients_pme_dev"))["ok"], true);
    attendrePlusDe(avant);  // the slow peers come back in between
  }
  EXPECT_GT(entetes.ouvertes() + corps.ouvertes(), 72) << "displaced peers came back";
}

}  // namespace
}  // namespace zivaro::lan::test
