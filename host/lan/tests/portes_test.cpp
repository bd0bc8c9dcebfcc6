// The doors a peer on the same Wi-Fi, or a page the phone visits, may push: invitation
// codes guessed from many addresses, bodies of another type and requests from another
// origin, writes captured and sent again long after, and the initial secrets of an
// account whose invitation was cancelled.
#include <gtest/gtest.h>

#include <string>

#include "clients_lents.hpp"

namespace zivaro::lan::test {
namespace {

std::string codeDepuis(Banc& banc, const std::string& source, const std::string& code, int* statut = nullptr) {
  auto r = requeteDepuis(source, banc.port, "POST", "/api/wifi/rejoindre", nlohmann::json({{"code", code}}).dump());
  if (statut) *statut = r.code;
  return r.json().value("erreur", "");
}

const std::string introuvable = "Code d'invitation introuvable sur l'appareil maître.";
const std::string retiree =
    "Cette invitation a été retirée après trop de codes erronés sur le réseau. Demandez-en une nouvelle au "
    "propriétaire.";

// Wrong codes spread over addresses under their own bound: nobody waits for them, and the
// invitation open meanwhile is withdrawn once it has drawn 200 of them.
TEST(CodesInvitation, ParInvitationEtParAdresse) {
  Banc banc;
  auto snapshot = Banc::snapshotDeBase();
  snapshot["invitations"] = {{{"code", "123456"}, {"statut", "active"}, {"collaborateur_id", "c1"}}};
  banc.demarrer(snapshot);
  // Nine wrong codes from each address in turn, one short of an address's own bound.
  int envoyes = 0;
  int adresse = 2;
  const auto devinerJusqua = [&](int total) {
    for (; envoyes < total; ++adresse) {
      for (int i = 0; i < 9 && envoyes < total; ++i, ++envoyes) {
        EXPECT_EQ(codeDepuis(banc, "127.0.0." + std::to_string(adresse), std::to_string(100000 + envoyes)),
                  introuvable);
      }
    }
  };
  devinerJusqua(60);  // from seven addresses
  int statut = 0;
  EXPECT_EQ(codeDepuis(banc, "127.0.0.100", "123456", &statut), "");
  EXPECT_EQ(statut, 200);

  devinerJusqua(200);
  EXPECT_EQ(codeDepuis(banc, "127.0.0.100", "123456", &statut), retiree);
  EXPECT_EQ(statut, 400);
  // A new invitation starts afresh, and the addresses that guessed wait for nothing more
  // than their own count says.
  snapshot["invitations"].push_back({{"code", "654321"}, {"statut", "active"}, {"collaborateur_id", "c1"}});
  banc.tirer();  // the principal takes the server's changes, then publishes its list
  banc.wifi->majSnapshot(snapshot.dump());
  codeDepuis(banc, "127.0.0.101", "654321", &statut);
  EXPECT_EQ(statut, 200);
  codeDepuis(banc, "127.0.0.2", "654321", &statut);
  EXPECT_EQ(statut, 200);
}

// Raw request with the given extra header lines (each ended by CR LF).
ReponseBrute poster(const Banc& banc, const std::string& cible, const std::string& corps, const std::string& entetes) {
  return envoyer(banc.port, "POST " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + entetes +
                                "Content-Length: " + std::to_string(corps.size()) + "\r\n\r\n" + corps);
}

// A page elsewhere can make the phone's browser post a form or plain text, without a
// preflight, and name its own origin: the API answers neither, and wrong sign-ins sent
// that way lock no one out.
TEST(ProvenanceRequetes, CorpsJsonSeulementEtOrigineDeLAppareilMaitre) {
  Banc banc;
  banc.demarrer();
  const std::string mauvais =
      nlohmann::json({{"identifiant", "ope"}, {"pin_hash_hex", "faux"}, {"mot_de_passe_hash_hex", "mdp-ope"}}).dump();
  const std::string bon =
      nlohmann::json({{"identifiant", "ope"}, {"pin_hash_hex", "pin-ope"}, {"mot_de_passe_hash_hex", "mdp-ope"}})
          .dump();
  const std::string json415 =
      R"({"erreur":"Requête refusée : un corps JSON est attendu (Content-Type: application/json).","ok":false})";
  for (const char* type :
       {"", "Content-Type: text/plain\r\n", "Content-Type: application/x-www-form-urlencoded\r\n",
        "Content-Type: multipart/form-data; boundary=x\r\n", "Content-Type: application/jsonx\r\n"}) {
    for (int i = 0; i < 30; ++i) {
      const auto r = poster(banc, "/api/wifi/login", mauvais, type);
      ASSERT_EQ(r.code, 415) << type;
      EXPECT_NE(r.entete.find("HTTP/1.1 415 Unsupported Media Type\r\n"), std::string::npos);
      EXPECT_EQ(r.corps, json415);
    }
    EXPECT_EQ(poster(banc, "/api/wifi/rejoindre", R"({"code":"000000"})", type).code, 415) << type;
  }
  for (const char* type : {"application/json", "Application/JSON", "application/json; charset=utf-8"}) {
    EXPECT_EQ(poster(banc, "/api/wifi/login", bon, std::string("Content-Type: ") + type + "\r\n").code, 200) << type;
  }

  const std::string json403 =
      R"({"erreur":"Requête refusée : elle ne vient pas d'une page de l'appareil maître.","ok":false})";
  const std::string typeJson = "Content-Type: application/json\r\n";
  for (const char* origine : {"http://exemple.invalid", "null", "https://127.0.0.1", "http://127.0.0.1:1"}) {
    const std::string entete = std::string("Origin: ") + origine + "\r\n";
    const auto r = poster(banc, "/api/wifi/login", bon, typeJson + entete);
    EXPECT_EQ(r.code, 403) << origine;
    EXPECT_EQ(r.corps, json403) << origine;
    EXPECT_EQ(envoyer(banc.port, "GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\n" + entete + "\r\n").code, 403)
        << origine;
    // The interface's files stay the same for everyone.
    EXPECT_EQ(envoyer(banc.port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + entete + "\r\n").code, 200) << origine;
  }
  EXPECT_EQ(poster(banc, "/api/wifi/login", bon, typeJson + "Origin: HTTP://127.0.0.1\r\n").code, 200);
}

nlohmann::json ecriture(const std::string& op, const std::string& nom) {
  return {{"op_uuid", op},
          {"type", "upsert"},
          {"table", "clients_pme_dev"},
          {"record", {{"id", "k1"}, {"nom_organisation", nom}}},
          {"force", true}};
}

// A write captured with its session's token and sent again after more than a thousand
// others — and after a restart of the host — is recognised, not applied a second time.
TEST(RejeuEcriture, ReconnuPendantToutLaVieDeLaSession) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const auto capturee = ecriture("capturee", "Ancien nom");
  ASSERT_EQ(banc.mutation(jeton, capturee)["ok"], true);
  ASSERT_EQ(banc.mutation(jeton, ecriture("plus-tard", "Nom du jour"))["ok"], true);
  for (int i = 0; i < 1001; ++i) {
    nlohmann::json autre = ecriture("autre-" + std::to_string(i), "x");
    autre["record"]["id"] = "autre";
    ASSERT_EQ(banc.mutation(jeton, autre)["ok"], true) << i;
  }
  banc.tirer();
  const auto nomStocke = [&] {
    const auto snapshot = banc.get("/api/wifi/snapshot", jeton).json();
    for (const auto& r : snapshot["tables"]["clients_pme_dev"]) {
      if (r["id"] == "k1") return r["nom_organisation"];
    }
    return nlohmann::json();
  };
  auto r = banc.mutation(jeton, capturee);
  EXPECT_EQ(r["idempotent"], true) << r;
  EXPECT_EQ(nomStocke(), "Nom du jour");
  EXPECT_EQ(banc.tirer()["mutations"], nlohmann::json::array());

  banc.redemarrerHote();
  banc.demarrer();
  r = banc.mutation(jeton, capturee);
  EXPECT_EQ(r["idempotent"], true) << r;
  EXPECT_EQ(banc.tirer()["mutations"], nlohmann::json::array());
}

// The owner cancelled the only invitation of an account not yet used: the initial PIN and
// password, which went out with it, no longer make the first access. Another invitation
// still open gives it back; an account never invited keeps its first access.
TEST(PremierAcces, InvitationAnnuleeBloqueLesSecretsInitiaux) {
  const nlohmann::json annulee = {{"code", "777777"}, {"statut", "annulee"}, {"collaborateur_id", "c5"}};
  const nlohmann::json active = {{"code", "888888"}, {"statut", "active"}, {"identifiant", "Nouveau"}};
  const nlohmann::json premierAcces = {
      {"identifiant", "nouveau"},  {"pin_hash_hex", "pin-nouveau"},  {"mot_de_passe_hash_hex", "mdp-nouveau"},
      {"nouveau_sel_hex", "sel2"}, {"nouveau_pin_hash_hex", "pin2"}, {"nouveau_mdp_hash_hex", "mdp2"}};
  struct Cas {
    const char* nom;
    nlohmann::json invitations;
    int code;
  };
  const Cas cas[] = {
      {"annulée seule", {annulee}, 403},
      {"annulée puis une autre ouverte", {annulee, active}, 200},
      {"annulée et une autre échue",
       {annulee, {{"code", "1"}, {"statut", "active"}, {"collaborateur_id", "c5"}, {"expire_le_ms", 1}}},
       403},
      {"annulée pour un autre compte", {{{"code", "2"}, {"statut", "annulee"}, {"collaborateur_id", "c1"}}}, 200},
      {"aucune invitation", nlohmann::json::array(), 200},
  };
  for (const auto& c : cas) {
    Banc banc;
    auto snapshot = Banc::snapshotDeBase();
    auto nouveau = Banc::compte("c5", "nouveau", "operateur");
    nouveau["premier_acces"] = true;
    snapshot["comptes"].push_back(nouveau);
    snapshot["invitations"] = c.invitations;
    banc.demarrer(snapshot);
    const auto r = banc.post("/api/wifi/login", premierAcces);
    EXPECT_EQ(r.code, c.code) << c.nom << " " << r.texte;
    if (c.code != 403) continue;
    EXPECT_EQ(r.json()["erreur"],
              "L'invitation de ce compte a été annulée : ses codes initiaux ne permettent plus le premier accès. "
              "Demandez une nouvelle invitation au propriétaire.")
        << c.nom;
    // Nothing changed: the account keeps its first access and its secrets, and no session opened.
    EXPECT_TRUE(banc.tirer()["comptes_maj"].is_null()) << c.nom;
    EXPECT_EQ(banc.get("/api/wifi/salt?identifiant=nouveau").json()["premier_acces"], true) << c.nom;
    EXPECT_EQ(nlohmann::json::parse(banc.wifi->etatServeur())["sessions"], nlohmann::json::array()) << c.nom;
  }
}

}  // namespace
}  // namespace zivaro::lan::test
