// Devices that read only what changed since their cursor: the change log, the changes
// the principal publishes and the answers given for a cursor.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "banc_lan.hpp"
#include "etat/journal_changements.hpp"

namespace zivaro::lan::test {
namespace {

const std::string clients = "clients_pme_dev";

// Builds a device upsert on the clients table; `base_version` is set only when `base` is given, so
// a call without it sends no base at all.
nlohmann::json upsert(const std::string& op, nlohmann::json record, std::optional<std::uint64_t> base = std::nullopt) {
  nlohmann::json m = {{"op_uuid", op}, {"type", "upsert"}, {"table", clients}, {"record", std::move(record)}};
  if (base) m["base_version"] = *base;
  return m;
}

// A device delete names the record by a top-level `id` rather than inside a record.
nlohmann::json retrait(const std::string& op, const std::string& id) {
  return {{"op_uuid", op}, {"type", "delete"}, {"table", clients}, {"id", id}};
}

// One entry of the principal's change list; a null `record` marks the record as removed, as the
// `projets_freelance` entry below shows.
nlohmann::json changement(const std::string& table, const std::string& id, nlohmann::json record) {
  return {{"table", table}, {"id", id}, {"record", std::move(record)}};
}

// The principal's publication of `changements`, with `autres` members beside them.
std::string publication(nlohmann::json changements, nlohmann::json autres = nlohmann::json::object()) {
  // Overwrites any `changements` member already in `autres`, so the list passed here is always the
  // one published.
  autres["changements"] = std::move(changements);
  return autres.dump();
}

// The expected shape of an answer's `changements` member: table names mapped to arrays of records
// under `modifies`, and to arrays of removed ids under `supprimes`.
nlohmann::json changements(nlohmann::json modifies, nlohmann::json supprimes = nlohmann::json::object()) {
  return {{"modifies", std::move(modifies)}, {"supprimes", std::move(supprimes)}};
}

// A cursor reads "instance.revision", so this keeps everything before the last dot; with no dot,
// `rfind` gives npos and the whole string comes back.
std::string instanceDe(const std::string& curseur) { return curseur.substr(0, curseur.rfind('.')); }

TEST(JournalChangements, PlancherEtClesDepuisUneRevision) {
  using Demande = std::pair<std::uint64_t, std::optional<std::vector<std::string>>>;
  struct Cas {
    const char* quoi;
    std::size_t limite;
    std::vector<std::pair<std::uint64_t, std::string>> notes;
    std::uint64_t courante;
    std::uint64_t plancher;
    std::vector<Demande> demandes;
  };
  // In each case `plancher` is the revision that is still fully known. When limit 3 meets the
  // notes 2a, 3b, 3c, 4d, the oldest note (2, a) is dropped and the floor rises to 2. With a fifth
  // note (4, e), both notes of 2 and 3 must go and revision 3 is left half known, so the floor
  // becomes 3 and a request from 2 gets nullopt.
  const std::vector<Cas> cas = {
      {"dans la limite",
       5,
       {{2, "a"}, {3, "b"}, {3, "c"}},
       3,
       1,
       {{0, std::nullopt},
        {1, std::vector<std::string>{"a", "b", "c"}},
        {2, std::vector<std::string>{"b", "c"}},
        {3, std::vector<std::string>{}},
        {4, std::nullopt}}},
      {"la plus ancienne tombe : le plancher monte à sa révision",
       3,
       {{2, "a"}, {3, "b"}, {3, "c"}, {4, "d"}},
       4,
       2,
       {{1, std::nullopt}, {2, std::vector<std::string>{"b", "c", "d"}}}},
      {"une révision dont une partie est tombée",
       3,
       {{2, "a"}, {3, "b"}, {3, "c"}, {4, "d"}, {4, "e"}},
       4,
       3,
       {{2, std::nullopt}, {3, std::vector<std::string>{"d", "e"}}}},
      {"une fiche notée deux fois paraît une fois",
       10,
       {{2, "a"}, {3, "b"}, {4, "a"}},
       6,
       1,
       {{1, std::vector<std::string>{"a", "b"}}, {3, std::vector<std::string>{"a"}}, {6, std::vector<std::string>{}}}},
      {"une publication plus grande que la limite",
       2,
       {{5, "a"}, {5, "b"}, {5, "c"}},
       5,
       5,
       {{4, std::nullopt}, {5, std::vector<std::string>{}}}},
  };
  for (const auto& c : cas) {
    JournalChangements journal(c.limite);
    for (const auto& [revision, id] : c.notes) journal.noter(revision, clients, id);
    EXPECT_EQ(journal.plancher(), c.plancher) << c.quoi;
    for (const auto& [revision, attendu] : c.demandes) {
      std::optional<std::vector<std::string>> ids;
      // `depuis` gives nullopt below the floor or past `courante`, and the ids noted after
      // `revision` otherwise. With floor 1 and current 3, requests from 0 and from 4 both give
      // nullopt.
      if (auto cles = journal.depuis(revision, c.courante)) {
        ids.emplace();
        for (const auto& cle : *cles) ids->push_back(cle.id);
      }
      EXPECT_EQ(ids, attendu) << c.quoi << ", depuis " << revision;
    }
    // Resetting to 9 puts the floor at 9 with no keys, so from 9 the answer is an empty list and
    // anything older has to fall back to a full copy.
    journal.reinitialiser(9);
    EXPECT_EQ(journal.plancher(), 9u) << c.quoi;
    EXPECT_FALSE(journal.depuis(8, 9)) << c.quoi;
    EXPECT_EQ(journal.depuis(9, 9), std::vector<CleChangement>{}) << c.quoi;
  }
}

TEST(ChangementsWifi, EcrituresDUnAppareil) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  // The cursor before any write. The later ".4" shows the two writes below each raise the revision
  // by one.
  const std::string depart = banc.snapshot(jeton)["curseur"];
  const auto k9 = banc.mutation(jeton, upsert("op-1", {{"id", "k9"}, {"nom_organisation", "Bintou"}}))["record"];
  ASSERT_EQ(banc.mutation(jeton, retrait("op-2", "k1"))["ok"], true);

  auto r = banc.get("/api/wifi/snapshot?depuis=" + depart, jeton);
  ASSERT_EQ(r.code, 200);
  const auto complet = banc.snapshot(jeton);
  // The instance part of the cursor does not change; only the revision moves, from 2 to 4 after
  // the two writes.
  EXPECT_EQ(complet["curseur"], instanceDe(depart) + ".4");
  // Byte for byte: members in ascending order, the record as stored.
  const nlohmann::json attendu = {{"changements", changements({{clients, nlohmann::json::array({k9})}},
                                                              {{clients, nlohmann::json::array({"k1"})}})},
                                  {"compte", complet["compte"]},
                                  {"curseur", complet["curseur"]},
                                  {"ok", true},
                                  {"revision", 4}};
  // `attendu` is built with default nlohmann::json objects, whose keys dump in sorted order, so
  // this checks the exact bytes on the wire, including member order.
  EXPECT_EQ(r.corps, attendu.dump());

  // A record written twice is sent once, as it is now; nothing changed, nothing sent.
  const std::string apres = complet["curseur"];
  // `base_version` 1 and then 2 follow the stored version of k9 after each write. Only the record
  // left by op-4 is expected next.
  banc.mutation(jeton, upsert("op-3", {{"id", "k9"}, {"nom_organisation", "Bintou B"}}, 1));
  const auto k9v3 = banc.mutation(jeton, upsert("op-4", {{"id", "k9"}, {"nom_organisation", "Bintou C"}}, 2))["record"];
  EXPECT_EQ(banc.snapshot(jeton, apres)["changements"], changements({{clients, nlohmann::json::array({k9v3})}}));
  const std::string dernier = banc.snapshot(jeton)["curseur"];
  // An empty change set still carries both members, as empty objects.
  EXPECT_EQ(banc.snapshot(jeton, dernier)["changements"],
            changements(nlohmann::json::object(), nlohmann::json::object()));
}

TEST(ChangementsWifi, PublicationPartielleDuPrincipal) {
  Banc banc;
  auto snapshot = Banc::snapshotDeBase();
  // k2 and k3 start at version 1, so the device's write below uses base 1.
  snapshot["tables"][clients].push_back({{"id", "k2"}, {"nom_organisation", "Bakary"}, {"version_enregistrement", 1}});
  snapshot["tables"][clients].push_back({{"id", "k3"}, {"nom_organisation", "Coumba"}, {"version_enregistrement", 1}});
  banc.demarrer(snapshot);
  const std::string jeton = banc.connecter();
  // A device's write the principal has not pulled yet.
  const auto ecrit =
      banc.mutation(jeton, upsert("op-1", {{"id", "k2"}, {"nom_organisation", "Téléphone"}}, 1))["record"];
  const std::string curseur = banc.snapshot(jeton)["curseur"];

  const nlohmann::json k1 = {{"id", "k1"}, {"nom_organisation", "Awa Principal"}, {"version_enregistrement", 4}};
  const nlohmann::json k7 = {{"id", "k7"}, {"nom_organisation", "Nouveau"}, {"version_enregistrement", 1}};
  // The publication updates k1 and k2, removes k3 (no `record` member) and p1 (null `record`), and
  // adds k7. The revision goes from 3 to 4.
  const auto resultat = nlohmann::json::parse(banc.wifi->majSnapshot(publication({
      changement(clients, "k1", k1),
      changement(clients, "k2",
                 {{"id", "k2"}, {"nom_organisation", "Bakary Principal"}, {"version_enregistrement", 2}}),
      {{"table", clients}, {"id", "k3"}},
      changement(clients, "k7", k7),
      changement("projets_freelance", "p1", nullptr),
  })));
  EXPECT_EQ(resultat, nlohmann::json({{"ok", true}, {"revision", 4}}));
  // The unpulled write stays over the principal's record; the new record goes at the end.
  EXPECT_EQ(
      banc.snapshot(jeton, curseur)["changements"],
      changements({{clients, nlohmann::json::array({k1, ecrit, k7})}},
                  {{clients, nlohmann::json::array({"k3"})}, {"projets_freelance", nlohmann::json::array({"p1"})}}));
  const auto complet = banc.snapshot(jeton);
  // The full copy agrees with the change list: k1 stays in place, the device's k2 stays over the
  // principal's, and k7 comes last.
  EXPECT_EQ(complet["tables"][clients], nlohmann::json::array({k1, ecrit, k7}));
  EXPECT_EQ(complet["structure"], snapshot["structure"]);  // absent members leave the state alone

  // Once pulled, the principal's record is the one kept.
  banc.tirer();
  const nlohmann::json k2 = {{"id", "k2"}, {"nom_organisation", "Téléphone"}, {"version_enregistrement", 3}};
  const std::string avant = complet["curseur"];
  // After `tirer`, the principal's k2 is no longer held back by an unpulled write, so this
  // publication is reported as it stands.
  banc.wifi->majSnapshot(publication({changement(clients, "k2", k2)}));
  EXPECT_EQ(banc.snapshot(jeton, avant)["changements"], changements({{clients, nlohmann::json::array({k2})}}));
}

TEST(ChangementsWifi, EntreesMalFormeesIgnorees) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const nlohmann::json k5 = {{"id", "k5"}, {"nom_organisation", "Valide"}};
  struct Cas {
    const char* quoi;
    nlohmann::json entree;
  };
  // Each faulty entry is published beside a valid k5, and only k5 should show up in the changes.
  const Cas cas[] = {
      {"pas un objet", 5},
      {"table qui n'est pas un texte", {{"table", 3}, {"id", "k1"}, {"record", {{"id", "k1"}}}}},
      {"id qui n'est pas un texte", {{"table", clients}, {"id", 1}, {"record", {{"id", 1}}}}},
      {"id vide", changement(clients, "", {{"id", ""}})},
      {"fiche qui n'est pas un objet", changement(clients, "k1", "x")},
      {"fiche d'un autre id", changement(clients, "k1", {{"id", "k2"}})},
      {"table jamais relayée", changement("comptes", "c1", {{"id", "c1"}, {"secret", "empreinte"}})},
  };
  for (const auto& c : cas) {
    const std::string curseur = banc.snapshot(jeton)["curseur"];
    banc.wifi->majSnapshot(publication({c.entree, changement(clients, "k5", k5)}));
    EXPECT_EQ(banc.snapshot(jeton, curseur)["changements"], changements({{clients, nlohmann::json::array({k5})}}))
        << c.quoi;
  }
  const auto complet = banc.snapshot(jeton);
  // k5 was published once per case but is stored once, after the base record.
  EXPECT_EQ(complet["tables"][clients], nlohmann::json::array({Banc::snapshotDeBase()["tables"][clients][0], k5}));
  EXPECT_FALSE(complet["tables"].contains("comptes"));
  // Changes of another type are no changes.
  const std::string curseur = complet["curseur"];
  // `changements` as an object rather than an array: the changes answer is empty.
  banc.wifi->majSnapshot(R"({"changements":{"table":"clients_pme_dev"}})");
  EXPECT_EQ(banc.snapshot(jeton, curseur)["changements"], changements(nlohmann::json::object()));
}

// Every cursor changes cannot be given for is answered with the whole copy and the current cursor.
TEST(ChangementsWifi, CopieEntiereSinon) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const std::string c2 = banc.snapshot(jeton)["curseur"];
  const std::string instance = instanceDe(c2);
  banc.mutation(jeton, upsert("op-1", {{"id", "k9"}}));
  // Start revision 2 plus the one write gives revision 3.
  const std::string courant = instance + ".3";
  const auto entiere = [&](const std::string& cible) {
    auto r = banc.get(cible, jeton);
    EXPECT_EQ(r.code, 200) << cible;
    const auto j = r.json();
    EXPECT_EQ(j["curseur"], courant) << cible;
    EXPECT_FALSE(j.contains("changements")) << cible;
    // True only for a full copy that holds both client rows (the base record and k9) and the
    // structure.
    return j.contains("tables") && j["tables"][clients].size() == 2 && j.contains("structure");
  };
  struct Cas {
    const char* quoi;
    std::string requete;
  };
  const Cas cas[] = {
      {"sans requête", ""},
      {"autre paramètre", "?depui=" + c2},
      {"depuis vide", "?depuis="},
      {"depuis sans valeur", "?depuis"},
      {"autre instance", "?depuis=autre.2"},
      {"sans instance", "?depuis=.2"},
      {"sans révision", "?depuis=" + instance + "."},
      {"sans point", "?depuis=" + instance},
      {"révision signée", "?depuis=" + instance + ".%2B2"},
      {"révision négative", "?depuis=" + instance + ".-1"},
      {"révision suivie d'autre chose", "?depuis=" + instance + ".2x"},
      {"révision hors de 64 bits", "?depuis=" + instance + ".18446744073709551618"},
      {"révision à venir", "?depuis=" + instance + ".4"},
      {"curseur trop long", "?depuis=" + instance + "." + std::string(60, '0') + "2"},
  };
  // The 60 zeros followed by 2 still stand for revision 2, yet they give a full copy, so the
  // cursor's length is checked apart from its value.
  for (const auto& c : cas) EXPECT_TRUE(entiere("/api/wifi/snapshot" + c.requete)) << c.quoi;
  // The same cursor well formed is answered with the changes, however it is written.
  for (const std::string requete : {"?depuis=" + c2, "?x=1&depuis=" + instance + "%2E002&depuis=autre.1"}) {
    // The second form percent-encodes the dot, pads the revision with zeros and adds a later
    // `depuis` from another instance. It still gets changes, so the first `depuis` is the one
    // read.
    auto r = banc.get("/api/wifi/snapshot" + requete, jeton).json();
    EXPECT_EQ(r["changements"]["modifies"][clients].size(), 1u) << requete;
    EXPECT_FALSE(r.contains("tables")) << requete;
  }

  // A cursor of the previous run names revisions whose changes this one does not know.
  banc.redemarrerHote();
  // Each start gets a new instance, so any cursor from before the restart lands in the full-copy
  // case.
  banc.demarrer();
  const auto apres = banc.snapshot(jeton, courant);
  EXPECT_TRUE(apres.contains("tables"));
  EXPECT_NE(instanceDe(apres["curseur"]), instance);
}

TEST(ChangementsWifi, JournalDepasse) {
  // A change log kept to two entries.
  Banc banc(fichiersInterface(), {}, 2);
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const std::string c2 = banc.snapshot(jeton)["curseur"];
  std::vector<nlohmann::json> ecrits;
  for (const char* id : {"ka", "kb", "kc"}) {
    ecrits.push_back(banc.mutation(jeton, upsert(std::string("op-") + id, {{"id", id}}))["record"]);
  }
  // Revisions 3, 4 and 5 each noted one record; only the last two are kept.
  EXPECT_TRUE(banc.snapshot(jeton, c2).contains("tables"));
  // The note of revision 3 (ka) was dropped, so the floor is 3. A request from 2 needs a full
  // copy, while one from 3 gets kb and kc.
  EXPECT_EQ(banc.snapshot(jeton, instanceDe(c2) + ".3")["changements"],
            changements({{clients, nlohmann::json::array({ecrits[1], ecrits[2]})}}));
}

TEST(ChangementsWifi, ProfilChangeOuPublicationEntiere) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const std::string avant = banc.snapshot(jeton)["curseur"];
  // The same profile published again changes nothing a device holds.
  banc.wifi->majSnapshot(publication(nlohmann::json::array(), {{"structure", {{"nomOrganisme", "Atelier Sud"}}}}));
  // The profile published is the same as before, so the answer is still a change list, not a full
  // copy.
  EXPECT_TRUE(banc.snapshot(jeton, avant).contains("changements"));
  banc.wifi->majSnapshot(publication(nlohmann::json::array(), {{"structure", {{"nomOrganisme", "Atelier Nord"}}}}));
  // After a profile change, the answer from the old cursor carries the new `structure`.
  const auto profil = banc.snapshot(jeton, avant);
  EXPECT_EQ(profil["structure"]["nomOrganisme"], "Atelier Nord");
  const std::string apresProfil = profil["curseur"];
  EXPECT_EQ(banc.snapshot(jeton, apresProfil)["changements"], changements(nlohmann::json::object()));

  // A publication of the whole tables starts the changes again; it wins over changes beside it.
  auto entiere = Banc::snapshotDeBase();
  entiere["structure"] = profil["structure"];
  entiere["changements"] = {changement(clients, "k8", {{"id", "k8"}})};
  // This publication holds both the tables and a change for k8. The tables win, and k8 does not
  // appear in them.
  banc.wifi->majSnapshot(entiere.dump());
  const auto apres = banc.snapshot(jeton, apresProfil);
  ASSERT_TRUE(apres.contains("tables"));
  EXPECT_EQ(apres["tables"][clients], Banc::snapshotDeBase()["tables"][clients]);
  const std::string nouveau = apres["curseur"];
  // After a full publication, the new cursor starts a change log with nothing in it.
  EXPECT_EQ(banc.snapshot(jeton, nouveau)["changements"], changements(nlohmann::json::object()));
}

// The tag is the state's, whatever the query: the answer at either address is confirmed by it.
TEST(ChangementsWifi, RevalidationEtSessionInchangees) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  const std::string c2 = banc.snapshot(jeton)["curseur"];
  banc.mutation(jeton, upsert("op-1", {{"id", "k9"}}));
  const std::string cible = "/api/wifi/snapshot?depuis=" + c2;
  auto r = banc.get(cible, jeton);
  ASSERT_EQ(r.code, 200);
  const std::string tag = champ(r, "ETag");
  EXPECT_EQ(banc.lire(cible, jeton, siAucun(tag)).code, 304);
  // The same tag confirms the plain address too, because the tag depends on the state and not on
  // the query.
  EXPECT_EQ(banc.lire("/api/wifi/snapshot", jeton, siAucun(tag)).code, 304);
  // Without a token the request is refused before the cursor is looked at.
  EXPECT_EQ(banc.get(cible).code, 401);
  banc.mutation(jeton, upsert("op-2", {{"id", "k10"}}));
  auto suivante = banc.lire(cible, jeton, siAucun(tag));
  ASSERT_EQ(suivante.code, 200);
  // After the new write the old tag no longer matches, and the answer from c2 carries both k9 and
  // k10.
  EXPECT_EQ(suivante.json()["changements"]["modifies"][clients].size(), 2u);
}

}  // namespace
}  // namespace zivaro::lan::test
