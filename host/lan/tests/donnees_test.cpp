// Snapshot, mutations and their checks, the pull, and the persisted state file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "banc_lan.hpp"
#include "pont/table_commandes.hpp"
#include "transport/asio_config.hpp"

namespace zivaro::lan::test {
namespace {

// Builds an upsert on clients_pme_dev; base_version is set only when given and force only when
// true, so either can be left out.
nlohmann::json upsert(const std::string& op, nlohmann::json record, std::optional<std::uint64_t> base = std::nullopt,
                      bool force = false) {
  nlohmann::json m = {{"op_uuid", op}, {"type", "upsert"}, {"table", "clients_pme_dev"}, {"record", std::move(record)}};
  if (base) m["base_version"] = *base;
  if (force) m["force"] = true;
  return m;
}

// Builds a delete of record id on clients_pme_dev.
nlohmann::json suppression(const std::string& op, const std::string& id) {
  return {{"op_uuid", op}, {"type", "delete"}, {"table", "clients_pme_dev"}, {"id", id}};
}

std::string lireFichier(const std::filesystem::path& chemin) {
  // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(SnapshotWifi, LectureParSession) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  auto r = banc.get("/api/wifi/snapshot", jeton);
  ASSERT_EQ(r.code, 200);
  // The cursor names the run (as the tag does) and the revision.
  const std::string etiquette = champ(r, "ETag");
  // The tag is quoted and starts with the run id before a '-': substr(1, …) skips the opening
  // quote and stops before the dash, then ".2" adds the revision.
  const std::string curseur = etiquette.substr(1, etiquette.find('-') - 1) + ".2";
  EXPECT_EQ(
      r.corps,
      R"({"compte":{"actif":true,"id":"c1","identifiant":"compta.sud","nom_complet":"Nom compta.sud","premier_acces":false,"role":"gestionnaire"},)"
      R"("curseur":")" +
          curseur +
          R"(",)"
          R"("ok":true,"revision":2,"structure":{"nomOrganisme":"Atelier Sud"},)"
          R"("tables":{"clients_pme_dev":[{"cree_le":"2026-01-01T00:00:00.000Z","id":"k1","nom_organisation":"Awa","version_enregistrement":3}]},)"
          R"("tombstones":[]})");
  // Members of the wrong type leave the state alone; every applied snapshot counts.
  auto resultat = nlohmann::json::parse(banc.wifi->majSnapshot(
      R"({"app_nom":5,"structure":[],"comptes":{},"tables":[],"tombstones":"x","identifiant_paquet":null})"));
  EXPECT_EQ(resultat, nlohmann::json({{"ok", true}, {"revision", 3}}));
  // A JSON array instead of an object also counts as a snapshot: revision 4.
  EXPECT_EQ(banc.wifi->majSnapshot("[]"), R"({"ok":true,"revision":4})");
  auto apres = banc.get("/api/wifi/snapshot", jeton).json();
  EXPECT_EQ(apres["tables"]["clients_pme_dev"][0]["nom_organisation"], "Awa");
  // app_nom was sent as a number above, so the earlier name stays.
  EXPECT_EQ(banc.get("/api/wifi/info").json()["app_nom"], "ZIVARO Orbelle Pro");
}

TEST(CommandesWifi, LesSixCommandesParLaTable) {
  Banc banc;
  TableCommandes table;
  enregistrerCommandesWifi(table, *banc.wifi);
  // Invalid JSON is refused with a message that starts with the parser prefix.
  auto invalide = table.appeler("maj_snapshot_wifi", {{"snapshotJson", "{\"a\":"}});
  EXPECT_FALSE(invalide.ok);
  EXPECT_TRUE(invalide.erreur.starts_with("Snapshot JSON invalide : ")) << invalide.erreur;
  // This start is refused, unlike the one below with a numeric free port and the base snapshot.
  EXPECT_FALSE(table.appeler("demarrer_serveur_wifi", {{"port", "47820"}, {"snapshotJson", "{}"}}).ok);

  auto demarre =
      table.appeler("demarrer_serveur_wifi", {{"port", portLibre()}, {"snapshotJson", Banc::snapshotDeBase().dump()}});
  ASSERT_TRUE(demarre.ok) << demarre.erreur;
  auto statut = nlohmann::json::parse(demarre.resultat.get<std::string>());
  EXPECT_EQ(statut["revision"], 2);
  // The running port is read back from the start status so the bench helpers reach this server.
  banc.port = statut["port"].get<std::uint16_t>();
  const std::string jeton = banc.connecter();

  auto maj = table.appeler("maj_snapshot_wifi", {{"snapshotJson", "{}"}});
  EXPECT_EQ(maj.resultat, R"({"ok":true,"revision":3})");
  auto tire = table.appeler("tirer_mutations_wifi", nlohmann::json::object());
  EXPECT_EQ(nlohmann::json::parse(tire.resultat.get<std::string>())["sessions"].size(), 1u);
  // The pull result is JSON text with keys in alphabetical order; nulls mean no account or
  // invitation changes.
  EXPECT_TRUE(tire.resultat.get<std::string>().starts_with(
      R"({"comptes_maj":null,"invitations_maj":null,"mutations":[],"revision":3,"sessions":[)"));
  auto revoque = table.appeler("revoquer_session_wifi", {{"token", jeton}});
  EXPECT_TRUE(revoque.ok);
  // Revocation returns a null result, as does the stop below.
  EXPECT_TRUE(revoque.resultat.is_null());
  auto etat = table.appeler("etat_serveur_wifi", nlohmann::json::object());
  EXPECT_EQ(nlohmann::json::parse(etat.resultat.get<std::string>())["sessions"].size(), 0u);
  EXPECT_TRUE(table.appeler("arreter_serveur_wifi", nlohmann::json::object()).resultat.is_null());
  EXPECT_EQ(nlohmann::json::parse(
                table.appeler("etat_serveur_wifi", nlohmann::json::object()).resultat.get<std::string>())["actif"],
            false);
}

TEST(MutationWifi, ConflitPuisForceEtVersions) {
  Banc banc;
  banc.maintenant = 1'781'315'110'123;  // 2026-06-13T01:45:10.123Z
  banc.demarrer();
  const std::string a = banc.connecter();
  const std::string b = banc.connecter("patron", "pin-Patron");
  int code = 0;
  // Base 3 matches the stored version 3: accepted as version 4, modifie_le set to the bench time,
  // cree_le kept and est_formation added as false.
  auto premier = banc.mutation(a, upsert("op-1", {{"id", "k1"}, {"nom_organisation", "Awa A"}}, 3), &code);
  EXPECT_EQ(code, 200);
  EXPECT_EQ(premier, nlohmann::json({{"ok", true},
                                     {"revision", 3},
                                     {"record",
                                      {{"id", "k1"},
                                       {"nom_organisation", "Awa A"},
                                       {"version_enregistrement", 4},
                                       {"op_uuid", "op-1"},
                                       {"cree_le", "2026-01-01T00:00:00.000Z"},
                                       {"modifie_le", "2026-06-13T01:45:10.123Z"},
                                       {"est_formation", false}}}}));
  // b still sends base 3 while the record is at 4: 409, with the current record returned.
  auto conflit = banc.mutation(b, upsert("op-2", {{"id", "k1"}, {"nom_organisation", "Awa B"}}, 3), &code);
  EXPECT_EQ(code, 409);
  EXPECT_EQ(conflit["conflit"], true);
  EXPECT_EQ(conflit["ok"], false);
  EXPECT_EQ(conflit["erreur"], "Conflit de version : cette fiche a été modifiée ailleurs.");
  EXPECT_EQ(conflit["current"], premier["record"]);
  EXPECT_EQ(conflit["revision"], 3);
  // Forced, the same write goes through: stored 4 + 1 = 5.
  auto force = banc.mutation(b, upsert("op-2", {{"id", "k1"}, {"nom_organisation", "Awa B"}}, 3, true), &code);
  EXPECT_EQ(code, 200);
  EXPECT_EQ(force["record"]["version_enregistrement"], 5);
  // A base above the stored version wins: 7 + 1 = 8, so the new version is one above the larger of
  // the two.
  auto plusHaute = banc.mutation(a, upsert("op-3", {{"id", "k1"}}, 7));
  EXPECT_EQ(plusHaute["record"]["version_enregistrement"], 8);
  // A new id is version 1 created now, whatever the device sent.
  auto nouveau = banc.mutation(a, upsert("op-4", {{"id", "k9"}, {"version_enregistrement", 40}, {"cree_le", "hier"}}));
  EXPECT_EQ(nouveau["record"]["version_enregistrement"], 1);
  EXPECT_EQ(nouveau["record"]["cree_le"], "2026-06-13T01:45:10.123Z");
  // A base version that is not a non-negative integer does not count.
  auto sansBase = banc.mutation(a, upsert("op-5", {{"id", "k9"}}, std::nullopt));
  // With no base: stored 1 + 1 = 2.
  EXPECT_EQ(sansBase["record"]["version_enregistrement"], 2);
  auto m = upsert("op-6", {{"id", "k9"}});
  m["base_version"] = -3;
  // -3 is ignored as a base: 2 + 1 = 3.
  EXPECT_EQ(banc.mutation(a, m)["record"]["version_enregistrement"], 3);

  auto tire = banc.tirer();
  // Six accepted writes take the revision from 2 to 8, and each queued entry names its user and
  // device.
  ASSERT_EQ(tire["mutations"].size(), 6u);
  EXPECT_EQ(tire["mutations"][0], nlohmann::json({{"op_uuid", "op-1"},
                                                  {"type", "upsert"},
                                                  {"table", "clients_pme_dev"},
                                                  {"record", premier["record"]},
                                                  {"utilisateur", "compta.sud"},
                                                  {"appareil", "Appareil collaborateur"},
                                                  {"base_version", 3}}));
  EXPECT_EQ(tire["mutations"][1]["utilisateur"], "Patron");
  EXPECT_EQ(tire["revision"], 8);
  EXPECT_EQ(tire["sessions"].size(), 2u);
  // A pull empties the queue.
  EXPECT_EQ(banc.tirer()["mutations"].size(), 0u);
}

// An edit of a record this copy no longer holds is a conflict: the delete is not undone
// unseen. The device's choice to restore it is a forced write.
TEST(MutationWifi, EditionDUneFicheSupprimeeOuAbsente) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  banc.mutation(jeton, suppression("d1", "k1"));
  // A deleted id and one never seen give the same refusal; the revision stays 3, raised only by
  // the delete.
  for (const auto& [op, id] : {std::pair{"e1", "k1"}, std::pair{"e2", "jamais-vue"}}) {
    int code = 0;
    auto refus = banc.mutation(jeton, upsert(op, {{"id", id}, {"nom", "Téléphone"}}, 3), &code);
    EXPECT_EQ(code, 409) << id;
    EXPECT_EQ(refus, nlohmann::json({{"ok", false},
                                     {"conflit", true},
                                     {"supprime", true},
                                     {"erreur", "Conflit : cette fiche a été supprimée ailleurs."},
                                     {"current", nullptr},
                                     {"revision", 3}}))
        << id;
  }
  auto snap = banc.get("/api/wifi/snapshot", jeton).json();
  EXPECT_TRUE(snap["tables"]["clients_pme_dev"].empty());
  ASSERT_EQ(snap["tombstones"].size(), 1u);

  int code = 0;
  // Forced without a base, the restore starts again at version 1 and removes the tombstone.
  auto restauree = banc.mutation(jeton, upsert("e3", {{"id", "k1"}, {"nom", "Téléphone"}}, std::nullopt, true), &code);
  EXPECT_EQ(code, 200);
  EXPECT_EQ(restauree["record"]["version_enregistrement"], 1);
  EXPECT_TRUE(banc.get("/api/wifi/snapshot", jeton).json()["tombstones"].empty());
  auto tire = banc.tirer()["mutations"];
  ASSERT_EQ(tire.size(), 2u);
  // The queue holds the delete and the restore; the restore carries no base_version since none was
  // sent.
  EXPECT_FALSE(tire[1].contains("base_version"));
}

// The queued write names the state it was made on, for the principal to check against its
// own store: the base version and, when this copy held exactly it, that state's op id.
TEST(MutationWifi, LaFileTransmetLEtatDeBase) {
  Banc banc;
  banc.demarrer();
  auto snapshot = Banc::snapshotDeBase();
  snapshot["tables"]["clients_pme_dev"][0]["op_uuid"] = "op-maitre";
  // k1, at version 3, now carries op_uuid op-maitre.
  banc.wifi->majSnapshot(snapshot.dump());
  const std::string jeton = banc.connecter();
  banc.mutation(jeton, upsert("t1", {{"id", "k1"}}, 3));
  banc.mutation(jeton, upsert("t2", {{"id", "k1"}}, 4));
  banc.mutation(jeton, upsert("t3", {{"id", "k1"}}, 9));
  banc.mutation(jeton, upsert("t4", {{"id", "k5"}}));
  std::vector<nlohmann::json> bases;
  const auto tire = banc.tirer();
  for (const auto& m : tire["mutations"]) {
    bases.push_back({{"base_version", m.value("base_version", nlohmann::json())},
                     {"base_op_uuid", m.value("base_op_uuid", nlohmann::json())}});
  }
  // t1 writes on 3, held with op-maitre; t2 on 4, held as t1's result; t3 names 9 while the copy
  // holds 5, so no op id; t4 names no base.
  EXPECT_EQ(bases, (std::vector<nlohmann::json>{
                       {{"base_version", 3}, {"base_op_uuid", "op-maitre"}},
                       {{"base_version", 4}, {"base_op_uuid", "t1"}},
                       {{"base_version", 9}, {"base_op_uuid", nullptr}},
                       {{"base_version", nullptr}, {"base_op_uuid", nullptr}},
                   }));
}

TEST(MutationWifi, RolesEtMalformees) {
  Banc banc;
  banc.demarrer();
  const std::string gest = banc.connecter();
  const std::string ope = banc.connecter("ope");
  const std::string lect = banc.connecter("lect");
  struct Cas {
    std::string jeton;
    nlohmann::json corps;
    int code;
    const char* erreur;
  };
  // Each refusal carries only ok and erreur. A missing op_uuid and a missing table give the same
  // message.
  const Cas cas[] = {
      {lect, upsert("o1", {{"id", "x"}}), 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {ope, suppression("o2", "k1"), 403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
      {gest,
       {{"type", "upsert"}, {"table", "clients_pme_dev"}, {"record", {{"id", "x"}}}},
       400,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {gest, {{"type", "upsert"}, {"op_uuid", "o3"}}, 400, "Paramètres de mutation incomplets (table/op_uuid)."},
      {gest,
       {{"type", "upsert"}, {"op_uuid", "o4"}, {"table", "clients_pme_dev"}, {"record", "x"}},
       400,
       "Enregistrement manquant."},
      {gest,
       {{"type", "upsert"}, {"op_uuid", "o5"}, {"table", "clients_pme_dev"}, {"record", {{"id", ""}}}},
       400,
       "Identifiant d'enregistrement manquant."},
      {gest,
       {{"type", "delete"}, {"op_uuid", "o6"}, {"table", "clients_pme_dev"}, {"id", 3}},
       400,
       "Identifiant à supprimer manquant."},
      {gest, {{"type", "patch"}, {"op_uuid", "o7"}, {"table", "clients_pme_dev"}}, 400, "Type de mutation inconnu."},
      {"", upsert("o8", {{"id", "x"}}), 401, "Jeton de session manquant."},
  };
  for (const auto& c : cas) {
    int code = 0;
    auto r = banc.mutation(c.jeton, c.corps, &code);
    EXPECT_EQ(code, c.code) << c.corps;
    EXPECT_EQ(r, nlohmann::json({{"ok", false}, {"erreur", c.erreur}})) << c.corps;
  }
  // An operator may create and change.
  int code = 0;
  banc.mutation(ope, upsert("o9", {{"id", "x"}}), &code);
  EXPECT_EQ(code, 200);
  auto tire = banc.tirer();
  EXPECT_EQ(tire["mutations"].size(), 1u);
  // Only the operator's write was accepted, raising the revision from 2 to 3.
  EXPECT_EQ(tire["revision"], 3);
}

// As on the interface, any role but the three that write reads only: a capital, a leading
// space, a name from elsewhere, an empty, missing or non-text role. Only the first two
// delete.
TEST(MutationWifi, DroitsParRole) {
  // A discarded value marks the case where the role member is removed.
  const nlohmann::json absent(nlohmann::json::value_t::discarded);
  struct Cas {
    nlohmann::json role;
    bool ecrit;
    bool supprime;
  };
  const Cas cas[] = {
      {"proprietaire", true, true},
      {"gestionnaire", true, true},
      {"operateur", true, false},
      {"lecteur", false, false},
      {"Lecteur", false, false},
      {"Gestionnaire", false, false},
      {" operateur", false, false},
      {"toString", false, false},
      {"", false, false},
      {absent, false, false},
      {1, false, false},
  };
  const auto nom = [](std::size_t i) { return "role" + std::to_string(i); };
  auto snapshot = Banc::snapshotDeBase();
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    // Each case gets its own account, role<i>, and its own record d<i> to delete.
    auto compte = Banc::compte("r" + std::to_string(i), nom(i), "");
    if (cas[i].role.is_discarded()) {
      compte.erase("role");
    } else {
      compte["role"] = cas[i].role;
    }
    snapshot["comptes"].push_back(compte);
    snapshot["tables"]["clients_pme_dev"].push_back({{"id", "d" + std::to_string(i)}});
  }
  Banc banc;
  banc.demarrer(snapshot);
  const std::string lecteur = "Rôle Lecteur : accès strictement en lecture seule.";
  const std::string operateur = "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.";
  std::size_t acceptees = 0;
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    const auto& c = cas[i];
    const std::string jeton = banc.connecter(nom(i));
    int code = 0;
    const auto ecriture =
        banc.mutation(jeton, upsert("e" + std::to_string(i), {{"id", "x" + std::to_string(i)}}), &code);
    EXPECT_EQ(code, c.ecrit ? 200 : 403) << c.role;
    // A refused upsert gives the reader message.
    if (!c.ecrit) EXPECT_EQ(ecriture["erreur"], lecteur) << c.role;
    const auto retrait = banc.mutation(jeton, suppression("s" + std::to_string(i), "d" + std::to_string(i)), &code);
    EXPECT_EQ(code, c.supprime ? 200 : 403) << c.role;
    // A refused delete names the operator rule when the role may write, and the reader rule
    // otherwise.
    if (!c.supprime) EXPECT_EQ(retrait["erreur"], c.ecrit ? operateur : lecteur) << c.role;
    // The bools add as 0 or 1, counting the writes the queue should hold.
    acceptees += c.ecrit + c.supprime;
  }
  // The refused records are all still there, on the server and for the principal.
  const auto table = banc.get("/api/wifi/snapshot", banc.connecter()).json()["tables"]["clients_pme_dev"];
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    const bool present = std::any_of(table.begin(), table.end(),
                                     [&](const nlohmann::json& r) { return r["id"] == "d" + std::to_string(i); });
    EXPECT_EQ(present, !cas[i].supprime) << cas[i].role;
  }
  EXPECT_EQ(banc.tirer()["mutations"].size(), acceptees);
}

TEST(MutationWifi, RejeuIdempotentEtTombstones) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  banc.mutation(jeton, upsert("u1", {{"id", "k2"}}));
  // The same op_uuid with other content applies nothing: the revision stays 3 and the answer is
  // marked idempotent.
  auto rejeu = banc.mutation(jeton, upsert("u1", {{"id", "k2"}, {"nom_organisation", "autre"}}));
  EXPECT_EQ(rejeu, nlohmann::json({{"ok", true}, {"idempotent", true}, {"revision", 3}}));

  auto d1 = banc.mutation(jeton, suppression("d1", "k1"));
  EXPECT_EQ(d1, nlohmann::json({{"ok", true}, {"revision", 4}}));
  banc.maintenant += 5;
  // A second delete of k1, 5 ms later, under a new op id.
  banc.mutation(jeton, suppression("d2", "k1"));
  auto snap = banc.get("/api/wifi/snapshot", jeton).json();
  ASSERT_EQ(snap["tables"]["clients_pme_dev"].size(), 1u);
  EXPECT_EQ(snap["tables"]["clients_pme_dev"][0]["id"], "k2");
  ASSERT_EQ(snap["tombstones"].size(), 1u);  // replaced, not duplicated
  EXPECT_EQ(snap["tombstones"][0]["deleted_by"], "compta.sud");
  // The tombstone carries the later delete's time.
  EXPECT_EQ(snap["tombstones"][0]["deleted_at"], isoUtc(banc.maintenant));
  // Re-creating the id clears its tombstone; a delete on a missing table creates nothing.
  banc.mutation(jeton, upsert("u2", {{"id", "k1"}}));
  // A delete from a table the snapshot lacks.
  banc.mutation(jeton, {{"op_uuid", "d3"}, {"type", "delete"}, {"table", "caisse_freelance_dev"}, {"id", "z"}});
  snap = banc.get("/api/wifi/snapshot", jeton).json();
  EXPECT_FALSE(snap["tables"].contains("caisse_freelance_dev"));
  ASSERT_EQ(snap["tombstones"].size(), 1u);
  EXPECT_EQ(snap["tombstones"][0]["table"], "caisse_freelance_dev");
  // u1, d1, d2, u2 and d3 are queued; the replayed u1 is not.
  EXPECT_EQ(banc.tirer()["mutations"].size(), 5u);
}

TEST(MutationWifi, RejeuDeLaQueueSurUnNouveauSnapshot) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  banc.mutation(jeton, upsert("u1", {{"id", "k1"}, {"nom_organisation", "Awa modifiée"}}, 3));
  banc.mutation(
      jeton, {{"op_uuid", "u2"}, {"type", "upsert"}, {"table", "hebergements_domaines"}, {"record", {{"id", "n1"}}}});
  banc.mutation(jeton, suppression("d1", "k7"));
  auto snapshot = Banc::snapshotDeBase();
  snapshot["tables"]["clients_pme_dev"].push_back({{"id", "k7"}, {"nom_organisation", "supprimé sur un appareil"}});
  snapshot["tables"]["clients_pme_dev"][0]["nom_organisation"] = "Awa principal";
  // The new snapshot holds the principal's older name, k7 still present and no
  // hebergements_domaines table.
  banc.wifi->majSnapshot(snapshot.dump());
  auto tables = banc.get("/api/wifi/snapshot", jeton).json()["tables"];
  ASSERT_EQ(tables["clients_pme_dev"].size(), 1u);
  // Writes not yet pulled are replayed over it: the edit wins, n1 is back and k7 stays deleted.
  EXPECT_EQ(tables["clients_pme_dev"][0]["nom_organisation"], "Awa modifiée");
  EXPECT_EQ(tables["hebergements_domaines"][0]["id"], "n1");
  // Once pulled, the principal owns the writes: the next snapshot is taken as it is.
  banc.tirer();
  banc.wifi->majSnapshot(snapshot.dump());
  tables = banc.get("/api/wifi/snapshot", jeton).json()["tables"];
  EXPECT_EQ(tables["clients_pme_dev"].size(), 2u);
  EXPECT_FALSE(tables.contains("hebergements_domaines"));
}

TEST(FichierEtatWifi, AllerRetourEtQueueApresRedemarrage) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const std::string revoque = banc.connecter("ope");
  banc.wifi->revoquerSession(revoque);
  banc.mutation(jeton, upsert("u1", {{"id", "k1"}, {"nom_organisation", "écrit"}}, 3));
  banc.mutation(jeton, suppression("d1", "k1"));
  const auto chemin = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  ASSERT_EQ(banc.wifi->cheminEtat(), chemin);
  const std::string texte = lireFichier(chemin);
  // The file is compact JSON with keys in alphabetical order, and applied ids keep their order of
  // application.
  EXPECT_TRUE(texte.starts_with(R"({"applied_op_uuids":["u1","d1"],"revision":4,"sessions":[{)")) << texte;
  EXPECT_NE(texte.find(R"(,"mutations":[{"appareil":"Appareil collaborateur","base_version":3,"op_uuid":"u1",)"),
            std::string::npos)
      << texte;
  // No .tmp file is left beside the state file after writing.
  EXPECT_FALSE(std::filesystem::exists(chemin.string() + ".tmp"));

  // The host process ends before the principal pulled: a new process restores all of it.
  const nlohmann::json memePaquet = Banc::snapshotDeBase();
  banc.redemarrerHote();
  // The snapshot gives revision 2, yet start reports the file's 4; ope's revoked session is not
  // restored.
  auto statut = banc.demarrer(memePaquet);
  EXPECT_EQ(statut["revision"], 4) << "raised to the file's value";
  ASSERT_EQ(statut["sessions"].size(), 1u);
  EXPECT_EQ(statut["sessions"][0]["token"], jeton);
  // u1 is still known as applied after the restart and is not queued again.
  EXPECT_EQ(banc.mutation(jeton, upsert("u1", {{"id", "k1"}}))["idempotent"], true);
  auto tire = banc.tirer();
  ASSERT_EQ(tire["mutations"].size(), 2u);
  EXPECT_EQ(tire["mutations"][0]["op_uuid"], "u1");
  EXPECT_EQ(tire["mutations"][1]["op_uuid"], "d1");

  // Pulled writes do not come back at the next restart.
  banc.redemarrerHote();
  banc.demarrer(memePaquet);
  EXPECT_EQ(banc.tirer()["mutations"].size(), 0u);
}

TEST(FichierEtatWifi, QueueRejoueeSurLesTablesApresRedemarrage) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  banc.mutation(jeton, upsert("u1", {{"id", "k1"}, {"nom_organisation", "écrit"}}, 3));
  banc.redemarrerHote();
  banc.demarrer();  // the principal's snapshot still has the old record
  EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).json()["tables"]["clients_pme_dev"][0]["nom_organisation"], "écrit");
}

TEST(FichierEtatWifi, FichierExpireInvalideOuAbsent) {
  Banc banc;
  const auto chemin = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  std::filesystem::create_directories(chemin.parent_path());
  const std::uint64_t t = banc.maintenant;
  {
    std::ofstream f(chemin);
    // Stored revision 40; the op ids include a number among the strings; t1 expires 1 ms after
    // now, t2 exactly now, and t3 is revoked.
    f << nlohmann::json({{"applied_op_uuids", {"a", 3, "b"}},
                         {"revision", 40},
                         {"sessions",
                          {{{"token", "t1"},
                            {"expire_le_ms", t + 1},
                            {"revoquee", false},
                            {"compte_id", "c1"},
                            {"derniere_activite_ms", t}},
                           {{"token", "t2"}, {"expire_le_ms", t}, {"compte_id", "c1"}},
                           {{"token", "t3"}, {"expire_le_ms", t + 9}, {"revoquee", true}, {"compte_id", "c1"}}}}})
             .dump();
  }
  auto statut = banc.demarrer();
  EXPECT_EQ(statut["revision"], 40);
  // Only t1 is restored: a session expiring at the current time counts as expired, and revoked
  // ones are dropped.
  ASSERT_EQ(statut["sessions"].size(), 1u);
  EXPECT_EQ(statut["sessions"][0]["token"], "t1");
  const std::string jeton = banc.connecter();
  // b from the file is known as applied, despite the number beside it in the list.
  EXPECT_EQ(banc.mutation(jeton, upsert("b", {{"id", "z"}}))["idempotent"], true);

  // A damaged file changes nothing.
  {
    std::ofstream f(chemin);
    f << "{\"revision\":";
  }
  // Restart on the same runtime after the file was damaged.
  banc.wifi->arreter();
  statut = nlohmann::json::parse(banc.wifi->demarrer(banc.port, "{}"));
  // The in-memory state stays: revision 40 plus one for this snapshot, and both sessions (t1 and
  // jeton).
  EXPECT_EQ(statut["revision"], 41);
  EXPECT_EQ(statut["sessions"].size(), 2u);

  // Without a data folder nothing is read or written, and the server still works.
  WifiRuntime sansDossier(banc.assets->table(), {}, OptionsWifi{maintenantSysteme, {}, {}});
  EXPECT_TRUE(sansDossier.cheminEtat().empty());
  auto demarre = nlohmann::json::parse(sansDossier.demarrer(portLibre(), Banc::snapshotDeBase().dump()));
  auto r = requete(demarre["port"].get<std::uint16_t>(), "POST", "/api/wifi/login",
                   R"({"identifiant":"patron","pin_hash_hex":"pin-Patron"})");
  EXPECT_EQ(r.code, 200);
}

TEST(FichierEtatWifi, DedoublonnageGardeLesMilleDerniersApresUnUpsert) {
  Banc banc;
  const auto chemin = banc.dossier.chemin / "ZIVARO" / "com.zivaro.orbelle" / "wifi_state.json";
  std::filesystem::create_directories(chemin.parent_path());
  nlohmann::json ops = nlohmann::json::array();
  // Exactly 1000 applied ids, o0 to o999.
  for (int i = 0; i < 1000; ++i) ops.push_back("o" + std::to_string(i));
  std::ofstream(chemin) << nlohmann::json({{"applied_op_uuids", ops}}).dump();
  banc.demarrer();
  const std::string jeton = banc.connecter();
  banc.mutation(jeton, suppression("d", "k1"));       // a delete appends without cutting: 1001 ids
  banc.mutation(jeton, upsert("u", {{"id", "k2"}}));  // an upsert keeps the last 1000
  const auto applied = nlohmann::json::parse(lireFichier(chemin))["applied_op_uuids"];
  ASSERT_EQ(applied.size(), 1000u);
  // The upsert cut the list to its last 1000: o0 and o1 went, so o2 is first.
  EXPECT_EQ(applied.front(), "o2");
  EXPECT_EQ(applied.back(), "u");
  EXPECT_EQ(banc.mutation(jeton, upsert("o2", {{"id", "k3"}}))["idempotent"], true);
  // o1 is no longer recognised and is applied as a new write.
  EXPECT_FALSE(banc.mutation(jeton, upsert("o1", {{"id", "k3"}})).contains("idempotent"));
}

TEST(ConcurrenceWifi, ChaqueEcritureAccepteeTireeUneFoisDansLOrdre) {
  Banc banc;
  banc.demarrer();
  // Each writer edits only its own record r<w> with no base version, so writes do not conflict;
  // every fifth write deletes it.
  constexpr int ecrivains = 4;
  constexpr int parEcrivain = 40;
  std::vector<std::string> jetons;
  for (int i = 0; i < ecrivains; ++i) jetons.push_back(banc.connecter());

  std::mutex verrouAcceptes;
  std::vector<std::pair<std::uint64_t, std::string>> acceptes;  // (revision, op) as answered
  std::atomic<bool> fini{false};
  std::vector<std::string> tires;
  // The pulling thread runs while writes arrive and pulls once more after the writers finish, so
  // nothing is left behind.
  std::thread tireur([&] {
    const auto tirer = [&] {
      const nlohmann::json resultat = banc.tirer();
      for (const auto& m : resultat["mutations"]) tires.push_back(m["op_uuid"]);
    };
    while (!fini.load()) tirer();
    tirer();
  });
  std::vector<std::thread> threads;
  for (int w = 0; w < ecrivains; ++w) {
    threads.emplace_back([&, w] {
      for (int i = 0; i < parEcrivain; ++i) {
        const std::string op = "op-" + std::to_string(w) + "-" + std::to_string(i);
        nlohmann::json m = i % 5 == 4 ? suppression(op, "r" + std::to_string(w))
                                      : upsert(op, {{"id", "r" + std::to_string(w)}, {"n", i}});
        int code = 0;
        auto r = banc.mutation(jetons[w], m, &code);
        if (code == 200) {
          std::lock_guard v(verrouAcceptes);
          acceptes.emplace_back(r["revision"].get<std::uint64_t>(), op);
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  fini = true;
  tireur.join();

  // All 160 writes are accepted.
  ASSERT_EQ(acceptes.size(), static_cast<std::size_t>(ecrivains * parEcrivain));
  std::sort(acceptes.begin(), acceptes.end());  // each accepted write raised the revision by one
  std::vector<std::string> ordre;
  for (auto& [revision, op] : acceptes) ordre.push_back(op);
  // The pulled order equals the order of the revisions answered: each accepted write is pulled
  // exactly once, in commit order.
  EXPECT_EQ(tires, ordre);
}

}  // namespace
}  // namespace zivaro::lan::test

namespace zivaro::lan::test {
namespace {

// A device that stops reading a large answer must not hold the others back: answers are
// written after the state lock is released.
TEST(ConcurrenceWifi, ClientLentNeBloquePasLesAutres) {
  Banc banc;
  auto snapshot = Banc::snapshotDeBase();
  auto& gros = snapshot["tables"]["projets_freelance"] = nlohmann::json::array();
  // 4000 records of 8000 characters each put over 32 MB of JSON in the snapshot answer.
  for (int i = 0; i < 4000; ++i) gros.push_back({{"id", std::to_string(i)}, {"t", std::string(8000, 'x')}});
  banc.demarrer(snapshot);
  const std::string jeton = banc.connecter();

  asio::io_context io;
  asio::ip::tcp::socket lent(io);
  lent.connect({asio::ip::address_v4::loopback(), banc.port});
  asio::write(lent, asio::buffer("GET /api/wifi/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                 jeton + "\r\n\r\n"));
  // Wait until the slow answer is being written (its first bytes are there), then leave it.
  std::array<char, 1> un;
  // Reading one byte shows the server has started the answer before the slow client stops reading.
  asio::read(lent, asio::buffer(un));

  // Both requests complete while the slow answer is still unread.
  EXPECT_EQ(banc.get("/api/wifi/info").code, 200);
  EXPECT_EQ(banc.mutation(jeton, upsert("u1", {{"id", "k1"}}))["ok"], true);

  std::string recu(1, un[0]);
  asio::error_code ec;
  std::array<char, 65536> tampon;
  while (!ec) recu.append(tampon.data(), lent.read_some(asio::buffer(tampon), ec));
  const auto fin = recu.find("\r\n\r\n");
  ASSERT_NE(fin, std::string::npos);
  // Reading the rest shows the full answer arrived and parses as JSON.
  EXPECT_GT(recu.size() - fin, 32'000'000u);
  EXPECT_TRUE(nlohmann::json::accept(recu.substr(fin + 4)));
}

}  // namespace
}  // namespace zivaro::lan::test
