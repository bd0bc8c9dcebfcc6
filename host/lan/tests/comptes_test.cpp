// Joining, signing in, sessions and their checks, revocation and sign-in throttling.
#include <gtest/gtest.h>

#include <fstream>

#include "banc_lan.hpp"
#include "clients_lents.hpp"

namespace zivaro::lan::test {
namespace {

// Base snapshot with its invitation list replaced, for tests that need particular invitations.
nlohmann::json avecInvitations(nlohmann::json invitations) {
  auto snapshot = Banc::snapshotDeBase();
  snapshot["invitations"] = std::move(invitations);
  return snapshot;
}

TEST(SelWifi, IdentifiantDecodeRogneEtSansCasse) {
  Banc banc;
  banc.demarrer();
  // The first identifiant parameter is used, decoded from %20 and +, trimmed and lower-cased, so
  // "%20%20Compta.SUD+" becomes "compta.sud"; x and the second identifiant are ignored.
  auto r = banc.get("/api/wifi/salt?x=1&identifiant=%20%20Compta.SUD+&identifiant=ope");
  EXPECT_EQ(r.corps, R"({"a_mot_de_passe":true,"ok":true,"premier_acces":false,"sel_hex":"sel-compta.sud"})");
  EXPECT_EQ(banc.get("/api/wifi/salt?identifiant=patron").json()["a_mot_de_passe"], false);

  struct Cas {
    const char* cible;
    int code;
    const char* erreur;
  };
  // A revoked account answers 403, while an unknown identifier and a missing parameter share the
  // same 404.
  const Cas cas[] = {
      {"/api/wifi/salt?identifiant=ancien", 403, "Ce compte a été révoqué par le Propriétaire."},
      {"/api/wifi/salt?identifiant=inconnu", 404, "Identifiant collaborateur introuvable sur l'appareil maître."},
      {"/api/wifi/salt", 404, "Identifiant collaborateur introuvable sur l'appareil maître."},
  };
  for (const auto& c : cas) {
    auto e = banc.get(c.cible);
    EXPECT_EQ(e.code, c.code) << c.cible;
    EXPECT_EQ(e.json(), nlohmann::json({{"ok", false}, {"erreur", c.erreur}})) << c.cible;
  }
}

TEST(RejoindreWifi, StatutsEtErreurs) {
  Banc banc;
  // Expiry times are relative to the bench clock, so 111111 is still valid and 444444 is 1 ms
  // late.
  const std::uint64_t t = banc.maintenant;
  banc.demarrer(avecInvitations({
      {{"code", "111111"}, {"statut", "active"}, {"collaborateur_id", "c1"}, {"expire_le_ms", t + 1000}},
      {{"code", "222222"}, {"statut", "consommee"}, {"collaborateur_id", "c1"}},
      {{"code", "333333"}, {"statut", "annulee"}, {"collaborateur_id", "c1"}},
      {{"code", "444444"}, {"statut", "active"}, {"collaborateur_id", "c1"}, {"expire_le_ms", t - 1}},
      {{"code", "555555"}, {"statut", "active"}, {"collaborateur_id", "zz"}, {"identifiant", "nobody"}},
      {{"code", "666666"}, {"statut", "active"}, {"collaborateur_id", "zz"}, {"identifiant", "ANCIEN"}},
      {{"code", "777771"}, {"statut", "active"}, {"collaborateur_id", "c1"}, {"expire_le_ms", t - 1.5}},
      {{"code", "777772"}, {"statut", "reservee"}, {"collaborateur_id", "c1"}, {"expire_le_ms", -5}},
  }));
  struct Cas {
    const char* code;
    int statut;
    const char* erreur;
  };
  const Cas cas[] = {
      {"999999", 404, "Code d'invitation introuvable sur l'appareil maître."},
      {"222222", 400, "Cette invitation a déjà été utilisée."},
      {"333333", 400, "Cette invitation a été annulée."},
      {"444444", 400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."},
      {"555555", 404, "Compte collaborateur associé introuvable."},
      {"666666", 403, "Ce compte collaborateur a été révoqué."},
      // Any number counts as a time, not only a non-negative integer.
      {"777771", 400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."},
      {"777772", 400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."},
  };
  for (const auto& c : cas) {
    auto r = banc.post("/api/wifi/rejoindre", {{"code", c.code}, {"device_label", "Tel"}});
    EXPECT_EQ(r.code, c.statut) << c.code;
    EXPECT_EQ(r.json()["erreur"], c.erreur) << c.code;
  }
  auto tire = banc.tirer();
  // Index 3 follows the snapshot order, so it is invitation 444444.
  EXPECT_EQ(tire["invitations_maj"][3]["statut"], "expiree");  // only lateness changes the state

  // Spaces around the code are trimmed before lookup, and the answer describes the linked account
  // c1.
  auto r = banc.post("/api/wifi/rejoindre", {{"code", " 111111 "}});
  EXPECT_EQ(r.code, 200);
  EXPECT_EQ(r.json(), nlohmann::json({{"ok", true},
                                      {"identifiant", "compta.sud"},
                                      {"nom_complet", "Nom compta.sud"},
                                      {"role", "gestionnaire"},
                                      {"premier_acces", false},
                                      {"a_mot_de_passe", true},
                                      {"sel_hex", "sel-compta.sud"}}));
  // A reserved invitation can be presented again.
  EXPECT_EQ(banc.post("/api/wifi/rejoindre", {{"code", "111111"}}).code, 200);
  // The pull reports the invitation now reserved; a second pull gives null, so each change is
  // reported once.
  auto apres = banc.tirer();
  EXPECT_EQ(apres["invitations_maj"][0]["statut"], "reservee");
  EXPECT_TRUE(banc.tirer()["invitations_maj"].is_null());
}

TEST(ConnexionWifi, ErreursDansLOrdre) {
  Banc banc;
  banc.demarrer();
  struct Cas {
    nlohmann::json corps;
    int code;
    const char* erreur;
  };
  // A revoked account gets 403 even with its right PIN. "pin-op" and "pin-opf" show the PIN digest
  // must match exactly, and a missing digest fails the same way. A wrong or non-string password
  // digest fails once the PIN matched.
  const Cas cas[] = {
      {{{"identifiant", "inconnu"}, {"pin_hash_hex", "x"}}, 401, "Identifiant introuvable sur l'appareil maître."},
      {{{"identifiant", "ancien"}, {"pin_hash_hex", "pin-ancien"}},
       403,
       "Ce compte collaborateur a été révoqué par le Propriétaire."},
      {{{"identifiant", "ope"}, {"pin_hash_hex", "pin-opf"}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "ope"}, {"pin_hash_hex", "pin-op"}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "ope"}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "ope"}, {"pin_hash_hex", "pin-ope"}, {"mot_de_passe_hash_hex", "mdp-opf"}},
       401,
       "Mot de passe incorrect."},
      {{{"identifiant", "ope"}, {"pin_hash_hex", "pin-ope"}, {"mot_de_passe_hash_hex", 12}},
       401,
       "Mot de passe incorrect."},
  };
  for (const auto& c : cas) {
    auto r = banc.post("/api/wifi/login", c.corps);
    EXPECT_EQ(r.code, c.code) << c.corps;
    EXPECT_EQ(r.json()["erreur"], c.erreur) << c.corps;
  }
  // No failed attempt leaves a session behind.
  EXPECT_EQ(nlohmann::json::parse(banc.wifi->etatServeur())["sessions"].size(), 0u);
}

TEST(ConnexionWifi, SuccesSessionEtVuePublique) {
  Banc banc;
  banc.demarrer();
  // The label is "é" followed by 120 "e". The stored label keeps "é" plus 79 "e", 80 characters,
  // so the cut counts characters rather than the two bytes of "é".
  const std::string label120(120, 'e');
  auto r = banc.post("/api/wifi/login", {{"identifiant", "  Compta.Sud "},
                                         {"pin_hash_hex", "pin-compta.sud"},
                                         {"mot_de_passe_hash_hex", "mdp-compta.sud"},
                                         {"device_label", "é" + label120}});
  ASSERT_EQ(r.code, 200) << r.texte;
  auto j = r.json();
  const std::string jeton = j["token"];
  // Tokens are 64 lowercase hex characters.
  EXPECT_EQ(jeton.size(), 64u);
  EXPECT_EQ(jeton.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(j["compte"], nlohmann::json({{"id", "c1"},
                                         {"identifiant", "compta.sud"},
                                         {"nom_complet", "Nom compta.sud"},
                                         {"role", "gestionnaire"},
                                         {"actif", true},
                                         {"premier_acces", false}}));
  EXPECT_EQ(j["structure"]["nomOrganisme"], "Atelier Sud");
  EXPECT_EQ(j["revision"], 2);

  auto sessions = nlohmann::json::parse(banc.wifi->etatServeur())["sessions"];
  ASSERT_EQ(sessions.size(), 1u);
  const std::uint64_t t = banc.maintenant;
  // A session ends 24 hours after creation: t + 86 400 000 ms.
  EXPECT_EQ(sessions[0], nlohmann::json({{"token", jeton},
                                         {"compte_id", "c1"},
                                         {"identifiant", "compta.sud"},
                                         {"nom_complet", "Nom compta.sud"},
                                         {"role", "gestionnaire"},
                                         {"device_label", "é" + std::string(79, 'e')},
                                         {"cree_le_ms", t},
                                         {"derniere_activite_ms", t},
                                         {"expire_le_ms", t + 86400000},
                                         {"revoquee", false}}));
  // The owner has no password: any password digest is ignored; the label defaults.
  auto proprio = banc.post("/api/wifi/login", {{"identifiant", "PATRON"},
                                               {"pin_hash_hex", "pin-Patron"},
                                               {"mot_de_passe_hash_hex", "n'importe"},
                                               {"device_label", 5}});
  ASSERT_EQ(proprio.code, 200);
  EXPECT_EQ(nlohmann::json::parse(banc.wifi->etatServeur())["sessions"][1]["device_label"], "Appareil collaborateur");
  // Each sign-in gets its own token.
  EXPECT_NE(proprio.json()["token"], jeton);
}

TEST(ConnexionWifi, PremierAccesEtInvitationConsommee) {
  Banc banc;
  auto snapshot = avecInvitations({{{"code", "777777"}, {"statut", "consommee"}, {"collaborateur_id", "c5"}}});
  auto nouveau = Banc::compte("c5", "nouveau", "operateur");
  nouveau["premier_acces"] = true;
  snapshot["comptes"].push_back(nouveau);
  banc.demarrer(snapshot);
  const nlohmann::json base = {{"identifiant", "nouveau"},
                               {"pin_hash_hex", "pin-nouveau"},
                               {"mot_de_passe_hash_hex", "mdp-nouveau"},
                               {"code_invite", "777777"}};
  // Without new credentials a first-access account is refused with 400, and no account change is
  // queued for the principal.
  auto sans = banc.post("/api/wifi/login", base);
  EXPECT_EQ(sans.code, 400);
  EXPECT_EQ(sans.json()["erreur"],
            "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre "
            "nouveau PIN à 6 chiffres.");
  EXPECT_TRUE(banc.tirer()["comptes_maj"].is_null());

  // Sending the new salt, PIN and password digests completes first access: the flag clears and the
  // salt endpoint serves sel2 at once.
  auto avec = base;
  avec["nouveau_sel_hex"] = "sel2";
  avec["nouveau_pin_hash_hex"] = "pin2";
  avec["nouveau_mdp_hash_hex"] = "mdp2";
  auto r = banc.post("/api/wifi/login", avec);
  ASSERT_EQ(r.code, 200) << r.texte;
  EXPECT_EQ(r.json()["compte"]["premier_acces"], false);
  EXPECT_EQ(banc.get("/api/wifi/salt?identifiant=nouveau").json()["sel_hex"], "sel2");

  auto tire = banc.tirer();
  ASSERT_TRUE(tire["comptes_maj"].is_array());
  // Index 5 is nouveau, appended after the base accounts.
  EXPECT_EQ(tire["comptes_maj"][5]["pin_hash_hex"], "pin2");
  EXPECT_EQ(tire["comptes_maj"][5]["mot_de_passe_hash_hex"], "mdp2");
  // The invitation presented as code_invite is marked consumed.
  EXPECT_EQ(tire["invitations_maj"][0]["statut"], "consommee");
  auto suivant = banc.tirer();
  EXPECT_TRUE(suivant["comptes_maj"].is_null());
  EXPECT_TRUE(suivant["invitations_maj"].is_null());
  // While a flag is up, a published snapshot does not overwrite the server's change.
  banc.post("/api/wifi/login", {{"identifiant", "nouveau"},
                                {"pin_hash_hex", "pin2"},
                                {"mot_de_passe_hash_hex", "mdp2"},
                                {"code_invite", "777777"}});
  // The principal republishes the invitation as active; the pull right after still reports
  // consommee.
  snapshot["invitations"][0]["statut"] = "active";
  banc.wifi->majSnapshot(snapshot.dump());
  EXPECT_EQ(banc.tirer()["invitations_maj"][0]["statut"], "consommee");
  banc.wifi->majSnapshot(snapshot.dump());  // flag down: the principal's list is adopted
  // The adopted list has the invitation active again, so joining with it succeeds.
  EXPECT_EQ(banc.post("/api/wifi/rejoindre", {{"code", "777777"}}).code, 200);
}

TEST(SessionWifi, InactiviteExacteEtVingtQuatreHeures) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  // Exactly 5 minutes (300 000 ms) of inactivity is still accepted and refreshes the activity
  // time; 1 ms more is refused.
  banc.maintenant += 300000;
  EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).code, 200);
  banc.maintenant += 300001;
  auto r = banc.get("/api/wifi/snapshot", jeton);
  EXPECT_EQ(r.code, 401);
  EXPECT_EQ(r.json()["erreur"], "Session expirée après 5 minutes d'inactivité.");
  // The expired session is then kept as revoked, so a second call gets the revocation message.
  EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).json()["erreur"], "Session révoquée par le Propriétaire.");

  const std::string autre = banc.connecter();
  const std::uint64_t debut = banc.maintenant;
  // A call every minute keeps the session alive up to exactly 24 hours after creation: 1440 steps,
  // the last at debut + 86 400 000.
  while (banc.maintenant + 60000 <= debut + 86400000) {
    banc.maintenant += 60000;
    ASSERT_EQ(banc.get("/api/wifi/snapshot", autre).code, 200) << banc.maintenant - debut;
  }
  // One millisecond past 24 hours the maximum lifetime ends the session, whatever the activity.
  banc.maintenant = debut + 86400001;
  EXPECT_EQ(banc.get("/api/wifi/snapshot", autre).json()["erreur"],
            "Session expirée (durée maximale de 24 heures atteinte).");
}

TEST(SessionWifi, JetonManquantInconnuEtCompteDisparu) {
  Banc banc;
  // Sessions read back from the state file after the snapshot: one of an account the
  // principal no longer has, one of a deactivated account.
  const auto fichier = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  std::filesystem::create_directories(fichier.parent_path());
  const std::uint64_t t = banc.maintenant;
  // Each session expires 1 s after the bench time and was active at it, so both are still valid
  // when read.
  const auto session = [&](const char* token, const char* compte) {
    return nlohmann::json{{"token", token},
                          {"compte_id", compte},
                          {"derniere_activite_ms", t},
                          {"expire_le_ms", t + 1000},
                          {"revoquee", false}};
  };
  std::ofstream(fichier) << nlohmann::json({{"sessions", {session("disparu", "zz"), session("inactif", "c4")}}}).dump();
  banc.demarrer();
  for (int fois = 0; fois < 2; ++fois) {  // the session itself is left as it was
    EXPECT_EQ(banc.get("/api/wifi/snapshot", "disparu").json()["erreur"], "Compte collaborateur introuvable.");
  }
  // A deactivated account revokes the session on first use: the first call names the account, the
  // next the revoked session.
  EXPECT_EQ(banc.get("/api/wifi/snapshot", "inactif").json()["erreur"], "Ce compte a été révoqué par le Propriétaire.");
  EXPECT_EQ(banc.get("/api/wifi/snapshot", "inactif").json()["erreur"], "Session révoquée par le Propriétaire.");

  const std::string jeton = banc.connecter();
  EXPECT_EQ(banc.get("/api/wifi/snapshot").json()["erreur"], "Jeton de session manquant.");
  // A well-formed but unknown token.
  EXPECT_EQ(banc.get("/api/wifi/snapshot", std::string(64, 'a')).json()["erreur"], "Session inconnue ou expirée.");
  // "bearer " in lower case is accepted too.
  auto minuscule = envoyer(
      banc.port, "GET /api/wifi/snapshot HTTP/1.1\r\nHost: localhost\r\nauthorization: bearer  " + jeton + " \r\n\r\n");
  // The extra space after "bearer" and the trailing space are trimmed before the token is looked
  // up.
  EXPECT_EQ(minuscule.code, 200);
  // Any scheme other than Bearer counts as no token at all.
  auto basic = envoyer(
      banc.port, "GET /api/wifi/snapshot HTTP/1.1\r\nHost: localhost\r\nAuthorization: Basic " + jeton + "\r\n\r\n");
  EXPECT_EQ(basic.json()["erreur"], "Jeton de session manquant.");
}

TEST(SessionWifi, RevocationParSnapshotCommandeEtLogout) {
  Banc banc;
  banc.demarrer();
  // a and b belong to compta.sud, o to ope.
  const std::string a = banc.connecter();
  const std::string b = banc.connecter();
  const std::string o = banc.connecter("ope", "pin-ope");

  auto snapshot = Banc::snapshotDeBase();
  snapshot["comptes"][1]["actif"] = false;  // compta.sud deactivated on the principal
  // Deactivating an account in a published snapshot drops both of its sessions at once, leaving
  // only o.
  banc.wifi->majSnapshot(snapshot.dump());
  auto sessions = nlohmann::json::parse(banc.wifi->etatServeur())["sessions"];
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0]["token"], o);
  EXPECT_EQ(banc.get("/api/wifi/snapshot", a).json()["erreur"], "Session révoquée par le Propriétaire.");

  banc.wifi->revoquerSession(o);
  // Revoking an empty or unknown token does not throw.
  banc.wifi->revoquerSession("");
  banc.wifi->revoquerSession("absent");
  EXPECT_EQ(banc.get("/api/wifi/snapshot", o).json()["erreur"], "Session révoquée par le Propriétaire.");

  const std::string p = banc.connecter("patron", "pin-Patron");
  // Logout answers ok for an unknown token and for none at all.
  EXPECT_EQ(banc.post("/api/wifi/logout", nlohmann::json(), "absent").json(), nlohmann::json({{"ok", true}}));
  EXPECT_EQ(requete(banc.port, "POST", "/api/wifi/logout").json(), nlohmann::json({{"ok", true}}));
  EXPECT_EQ(banc.post("/api/wifi/logout", nlohmann::json(), p).code, 200);
  EXPECT_EQ(banc.get("/api/wifi/snapshot", p).json()["erreur"], "Session révoquée par le Propriétaire.");
  // Revoked and logged-out sessions are no longer listed: with o and p gone, none remain.
  EXPECT_EQ(nlohmann::json::parse(banc.wifi->etatServeur())["sessions"].size(), 0u);
  (void)b;
}

TEST(LimiteConnexions, CompteBloqueApresCinqEchecsPuisDoublement) {
  Banc banc;
  banc.demarrer();
  const auto essai = [&](const std::string& pin) {
    return banc.post("/api/wifi/login",
                     {{"identifiant", "ope"}, {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", "mdp-ope"}});
  };
  // Five wrong PINs in a row start a 30 s lockout.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(essai("faux").code, 401);
  auto bloque = essai("pin-ope");  // even the right PIN is refused while locked out
  EXPECT_EQ(bloque.code, 429);
  EXPECT_NE(bloque.entete.find("HTTP/1.1 429 Too Many Requests\r\n"), std::string::npos);
  EXPECT_EQ(
      bloque.json(),
      nlohmann::json({{"ok", false}, {"erreur", "Trop de tentatives de connexion. Réessayez dans 30 secondes."}}));
  // After 29 001 ms, 999 ms remain and are shown rounded up to 1 second.
  banc.maintenant += 29001;
  EXPECT_EQ(essai("faux").json()["erreur"], "Trop de tentatives de connexion. Réessayez dans 1 secondes.");
  // Other accounts are not affected.
  EXPECT_EQ(banc.post("/api/wifi/login", {{"identifiant", "compta.sud"},
                                          {"pin_hash_hex", "pin-compta.sud"},
                                          {"mot_de_passe_hash_hex", "mdp-compta.sud"}})
                .code,
            200);
  // Total 30 001 ms: the lockout is over.
  banc.maintenant += 1000;
  EXPECT_EQ(essai("faux").code, 401);  // sixth failure: 60 s
  EXPECT_EQ(essai("pin-ope").json()["erreur"], "Trop de tentatives de connexion. Réessayez dans 60 secondes.");
  banc.maintenant += 60000;
  EXPECT_EQ(essai("pin-ope").code, 200);  // a success clears the count
  // Four failures stay under the threshold of five.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(essai("faux").code, 401);
  EXPECT_EQ(essai("pin-ope").code, 200);
}

TEST(LimiteConnexions, PlafondQuinzeMinutesEtAdresse) {
  Banc banc;
  banc.demarrer();
  const auto essai = [&](const std::string& identifiant) {
    return banc.post("/api/wifi/login", {{"identifiant", identifiant}, {"pin_hash_hex", "faux"}});
  };
  // Five failures start the lockout; each later failure comes 900 s on, once the previous wait is
  // over.
  for (int i = 0; i < 5; ++i) essai("lect");
  for (int i = 0; i < 10; ++i) {
    banc.maintenant += 900000;
    // The wait doubles from 30 s with each failure past the fifth: 60, 120, 240, 480, then 960
    // capped at 900 s.
    EXPECT_EQ(essai("lect").code, 401);
  }
  EXPECT_EQ(essai("lect").json()["erreur"], "Trop de tentatives de connexion. Réessayez dans 900 secondes.");

  // From one address: 20 failures over any accounts, unknown ones included, lock it out.
  Banc autre;
  autre.demarrer();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(autre.post("/api/wifi/login", {{"identifiant", "inconnu" + std::to_string(i)}}).code, 401);
  }
  // Even the owner's right PIN is refused from that address.
  auto r = autre.post("/api/wifi/login", {{"identifiant", "patron"}, {"pin_hash_hex", "pin-Patron"}});
  EXPECT_EQ(r.code, 429);
  EXPECT_EQ(r.json()["erreur"], "Trop de tentatives de connexion. Réessayez dans 30 secondes.");
  autre.maintenant += 30000;
  EXPECT_EQ(autre.post("/api/wifi/login", {{"identifiant", "patron"}, {"pin_hash_hex", "pin-Patron"}}).code, 200);
}

// A sign-in of "ope" from `source` (a loopback address) with `pin`; the status, and the
// message in `erreur`.
int connexionDepuis(Banc& banc, const std::string& source, const std::string& pin, std::string* erreur = nullptr) {
  const auto r = requeteDepuis(
      source, banc.port, "POST", "/api/wifi/login",
      nlohmann::json({{"identifiant", "ope"}, {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", "mdp-ope"}}).dump());
  // A body without erreur leaves the message empty.
  if (erreur) *erreur = r.json().value("erreur", "");
  return r.code;
}

// Guessing from one address slows that address for the account, as it always did, and
// never the account's own device at another address, however long it is kept up.
TEST(LimiteConnexions, UneAdresseQuiDevineNeBloquePasLAppareilDUneAutre) {
  Banc banc;
  banc.demarrer();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(connexionDepuis(banc, "127.0.0.2", "faux"), 401);
  std::string erreur;
  EXPECT_EQ(connexionDepuis(banc, "127.0.0.2", "pin-ope", &erreur), 429);
  EXPECT_EQ(erreur, "Trop de tentatives de connexion. Réessayez dans 30 secondes.");
  // The same account from .3 is not slowed.
  EXPECT_EQ(connexionDepuis(banc, "127.0.0.3", "pin-ope"), 200);
  // One guess per expiry: the guesser's wait grows to 15 minutes, the device signs in each time.
  for (int i = 0; i < 8; ++i) {
    // Each step waits the longest lockout, 900 s, so the guesser may try once more; after 13
    // failures its wait, 30 s × 2^8, is capped at 900 s.
    banc.maintenant += 900000;
    EXPECT_EQ(connexionDepuis(banc, "127.0.0.2", "faux"), 401);
    EXPECT_EQ(connexionDepuis(banc, "127.0.0.3", "pin-ope"), 200) << i;
  }
  EXPECT_EQ(connexionDepuis(banc, "127.0.0.2", "pin-ope", &erreur), 429);
  EXPECT_EQ(erreur, "Trop de tentatives de connexion. Réessayez dans 900 secondes.");
}

// The whole account waits only once its failures within 15 minutes come from three
// addresses or more; an address's failures leave the count with its success.
TEST(LimiteConnexions, LeCompteEntierAttendAuDelaDeDeuxAdresses) {
  Banc banc;
  banc.demarrer();
  // The device's own typo, then its success: that failure no longer counts.
  EXPECT_EQ(connexionDepuis(banc, "127.0.0.5", "faux"), 401);
  EXPECT_EQ(connexionDepuis(banc, "127.0.0.5", "pin-ope"), 200);
  // Eight failures from two addresses: the device at a third still signs in.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(connexionDepuis(banc, "127.0.0.2", "faux"), 401);
    EXPECT_EQ(connexionDepuis(banc, "127.0.0.3", "faux"), 401);
  }
  EXPECT_EQ(connexionDepuis(banc, "127.0.0.5", "pin-ope"), 200);
  // A third address: every address waits, the device's included (nine failures: 480 s).
  EXPECT_EQ(connexionDepuis(banc, "127.0.0.4", "faux"), 401);
  std::string erreur;
  EXPECT_EQ(connexionDepuis(banc, "127.0.0.5", "pin-ope", &erreur), 429);
  // Nine failures: 30 s doubled for each of the four past the fifth, 30 × 16 = 480 s.
  EXPECT_EQ(erreur, "Trop de tentatives de connexion. Réessayez dans 480 secondes.");
  banc.maintenant += 480000;
  EXPECT_EQ(connexionDepuis(banc, "127.0.0.5", "pin-ope"), 200);

  // Failures older than 15 minutes no longer count toward the three addresses.
  Banc autre;
  autre.demarrer();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(connexionDepuis(autre, "127.0.0.2", "faux"), 401);
  autre.maintenant += 900000;
  for (const char* source : {"127.0.0.3", "127.0.0.3", "127.0.0.4", "127.0.0.4"}) {
    EXPECT_EQ(connexionDepuis(autre, source, "faux"), 401);
  }
  // Only .3 and .4 now have failures inside the window, so .5 is not held back.
  EXPECT_EQ(connexionDepuis(autre, "127.0.0.5", "pin-ope"), 200);
  // .2 fails again inside the window, making three addresses, and the device at .5 waits too.
  EXPECT_EQ(connexionDepuis(autre, "127.0.0.2", "faux"), 401);
  EXPECT_EQ(connexionDepuis(autre, "127.0.0.5", "pin-ope"), 429);
}

}  // namespace
}  // namespace zivaro::lan::test
