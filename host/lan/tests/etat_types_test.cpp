// The typed LAN state: one expiry rule per kind, and elements that go back out as they came.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "banc_lan.hpp"
#include "etat/compte.hpp"
#include "etat/invitation.hpp"
#include "etat/session.hpp"

namespace zivaro::lan::test {
namespace {

// Fixed clock in milliseconds, passed to both checks, so every case is judged against the same
// instant and never against the real time.
constexpr std::uint64_t maintenant = 1'700'000'000'000;

TEST(Expiration, UneRegleParSorte) {
  struct Cas {
    const char* nom;
    nlohmann::json expire;  // discarded: member missing
    bool sessionExpiree;
    bool invitationEchue;
  };
  // In these rows a session stays live only for an integer expiry at or after maintenant; absent,
  // zero, fractional or text values expire it. An invitation lapses only for a value strictly
  // before maintenant, so absent, zero, text or future fractional values leave it running. For
  // example, "zéro" expires the session but not the invitation.
  const Cas cas[] = {
      {"absente", nlohmann::json(nlohmann::json::value_t::discarded), true, false},
      {"zéro", 0, true, false},
      {"négative", -5, true, true},
      {"fractionnaire à venir", static_cast<double>(maintenant) + 1000.5, true, false},
      {"fractionnaire passée", static_cast<double>(maintenant) - 0.5, true, true},
      {"texte", std::to_string(maintenant + 1000), true, false},
      {"exactement maintenant", maintenant, false, false},
      {"une milliseconde passée", maintenant - 1, true, true},
      {"à venir", maintenant + 1, false, false},
  };
  for (const auto& c : cas) {
    nlohmann::json objet = {{"token", "t"}, {"code", "1"}};
    // A discarded value leaves expire_le_ms out of the object entirely, rather than setting it to
    // null.
    if (!c.expire.is_discarded()) objet["expire_le_ms"] = c.expire;
    EXPECT_EQ(sessionExpiree(Session(objet), maintenant), c.sessionExpiree) << c.nom;
    EXPECT_EQ(invitationEchue(Invitation(objet), maintenant), c.invitationEchue) << c.nom;
  }
}

TEST(Expiration, SessionRefuseeParLApiJamaisListeeActive) {
  Banc banc;
  // Written before demarrer, so the server starts with these three sessions already in its state
  // file.
  const auto chemin = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  std::filesystem::create_directories(chemin.parent_path());
  const std::uint64_t t = banc.maintenant;
  // All three sessions share account c1 and last activity t; only the token and the expiry differ.
  const auto session = [&](const char* jeton, nlohmann::json expire) {
    return nlohmann::json{{"token", jeton}, {"compte_id", "c1"}, {"derniere_activite_ms", t}, {"expire_le_ms", expire}};
  };
  std::ofstream(chemin) << nlohmann::json({{"sessions",
                                            {session("fraction", static_cast<double>(t) + 1000.5),
                                             session("maintenant", t), session("entier", t + 1000)}}})
                               .dump();
  const auto statut = banc.demarrer();
  std::set<std::string> listees;
  for (const auto& s : statut["sessions"]) listees.insert(s["token"]);
  for (const char* jeton : {"fraction", "maintenant", "entier"}) {
    // Only a 200 counts as accepted. Any other code is a refusal, which must match the token's
    // absence from the listing.
    const bool acceptee = banc.get("/api/wifi/snapshot", jeton).code == 200;
    EXPECT_EQ(listees.count(jeton) == 1, acceptee) << jeton;
  }
  // As in the table above, an expiry equal to t keeps its session, while the fractional one is
  // neither listed nor accepted.
  EXPECT_EQ(listees, std::set<std::string>({"maintenant", "entier"}));
}

// Unknown members, members of another type and elements that are not objects all reach
// the pull and the state file unchanged.
TEST(EtatType, ElementsRendusCommeIlsSontVenus) {
  // Members of unexpected types: a numeric id and role, and the text "oui" for actif.
  const nlohmann::json compte = {{"id", 7},        {"identifiant", "Ope"}, {"role", 3},
                                 {"actif", "oui"}, {"couleur", "bleu"},    {"pin_hash_hex", "p"}};
  const Compte c = nlohmann::json(compte).get<Compte>();
  // Comparing the dumps checks that member order, types and the extra member couleur all survive
  // the trip through Compte.
  EXPECT_EQ(nlohmann::json(c).dump(), compte.dump());
  // Role 3 is no known role text, so it falls back to "operateur" without write rights, and "oui"
  // does not count as active.
  EXPECT_EQ(c.roleOuOperateur(), "operateur");
  EXPECT_FALSE(c.droits().peutEcrire);
  EXPECT_FALSE(c.actif());
  // The public view is the input minus pin_hash_hex.
  EXPECT_EQ(c.vuePublique(),
            nlohmann::json({{"id", 7}, {"identifiant", "Ope"}, {"role", 3}, {"actif", "oui"}, {"couleur", "bleu"}}));

  Banc banc;
  auto snapshot = Banc::snapshotDeBase();
  snapshot["comptes"].push_back(compte);
  snapshot["comptes"].push_back("pas un objet");
  snapshot["invitations"] = {
      {{"code", "123456"}, {"statut", "active"}, {"collaborateur_id", "c1"}, {"en_plus", {1, 2.5}}}, 42};
  banc.demarrer(snapshot);
  // Joining with the code reserves the invitation. The pull then carries the whole list, and only
  // statut has changed.
  EXPECT_EQ(banc.post("/api/wifi/rejoindre", {{"code", "123456"}}).code, 200);
  banc.connecter();
  const auto tire = banc.tirer();
  // The expected list is the sent list with that one member edited, so en_plus and the element 42
  // must come back as they were.
  snapshot["invitations"][0]["statut"] = "reservee";
  EXPECT_EQ(tire["invitations_maj"], snapshot["invitations"]);
  const auto fichier = nlohmann::json::parse(std::ifstream(banc.wifi->cheminEtat()));
  // The sessions written to the file must be exactly the ones the pull reports.
  EXPECT_EQ(fichier["sessions"], tire["sessions"]);
}

}  // namespace
}  // namespace zivaro::lan::test
