// Quotes, invoices and payments written by devices: drafts only, issue requests queued
// once per draft version, payments on issued invoices; the pull and the republication.
#include <gtest/gtest.h>

#include "banc_lan.hpp"

namespace zivaro::lan::test {
namespace {

// Builds a one-line content (1 × 150000 at 18 % VAT) that also carries an unknown member "intrus";
// the tests expect the server to drop that member and to fill in defaults it does not carry, such
// as a line's "remise" of 0 and the client's empty "adresse".
nlohmann::json contenu(const std::string& type = "facture") {
  return {{"type", type},
          {"client", {{"nom", "Awa"}, {"ficheId", "k1"}}},
          {"lignes", {{{"designation", "Site"}, {"quantite", 1}, {"prixUnitaire", 150000}, {"tauxTva", 18}}}},
          {"devise", "FCFA"},
          {"avecTva", true},
          {"mentions", {{"tva", "TVA 18 %"}}},
          {"intrus", "jamais gardé"}};
}

// The record claims etat "emise" and numero "FAC-9" on purpose: an accepted draft must come back
// as "brouillon" with an empty numero, whatever the device wrote.
nlohmann::json brouillon(const std::string& op, const std::string& id, std::optional<std::uint64_t> base = {},
                         nlohmann::json c = contenu()) {
  nlohmann::json m = {{"op_uuid", op},
                      {"type", "upsert"},
                      {"table", "pieces"},
                      {"record", {{"id", id}, {"contenu", std::move(c)}, {"etat", "emise"}, {"numero", "FAC-9"}}}};
  // With no base_version the write reads as a creation: accepted for a new id, but answered 409
  // once the piece exists (op-4 below).
  if (base) m["base_version"] = *base;
  return m;
}

// Asks that draft `id` be issued as it stood at `version`; a request with no version is refused
// with 400.
nlohmann::json emission(const std::string& op, const std::string& id, std::uint64_t version) {
  return {{"op_uuid", op}, {"type", "emettre"}, {"table", "pieces"}, {"id", id}, {"version", version}};
}

// Shapes an issued piece as the principal publishes it, one version past the issued one:
// versionEmission 3 gives version 4, so a write naming base 4 still reaches an issued piece.
nlohmann::json pieceEmise(const std::string& id, const std::string& type, std::uint64_t versionEmission) {
  return {{"id", id},
          {"etat", "emise"},
          {"numero", "FAC-2026-0001"},
          {"version", versionEmission + 1},
          {"versionEmission", versionEmission},
          {"contenu", contenu(type)},
          {"figee", {{"netAPayer", 177000}}}};
}

// Empties reglements as well, so the payment tests can count exactly the payments written during
// the test.
nlohmann::json snapshotAvecPieces(nlohmann::json pieces) {
  auto snapshot = Banc::snapshotDeBase();
  snapshot["tables"]["pieces"] = std::move(pieces);
  snapshot["tables"]["reglements"] = nlohmann::json::array();
  return snapshot;
}

// Linear search by id; the returned pointer points into `snapshot`, so callers dereference it in
// the same full expression while the temporary snapshot is still alive, and must not use it when
// the id is absent (nullptr).
const nlohmann::json* pieceDe(const nlohmann::json& snapshot, const std::string& id) {
  for (const auto& p : snapshot["tables"]["pieces"]) {
    if (p["id"] == id) return &p;
  }
  return nullptr;
}

TEST(PiecesWifi, BrouillonEstampilleSansNumeroEtSansMembreInconnu) {
  Banc banc;
  banc.demarrer(snapshotAvecPieces(nlohmann::json::array()));
  const std::string jeton = banc.connecter("ope");
  auto r = banc.mutation(jeton, brouillon("op-1", "p1"));
  ASSERT_EQ(r["ok"], true) << r;
  const auto& piece = r["record"];
  // The server stamps the draft itself: its state, an empty numero, version 1, no frozen totals,
  // and the unknown member removed.
  EXPECT_EQ(piece["etat"], "brouillon");
  EXPECT_EQ(piece["numero"], "");
  EXPECT_EQ(piece["version"], 1);
  EXPECT_TRUE(piece["figee"].is_null());
  EXPECT_FALSE(piece["contenu"].contains("intrus"));
  EXPECT_EQ(piece["contenu"]["lignes"][0]["remise"], 0);
  EXPECT_EQ(piece["contenu"]["client"]["adresse"], "");

  // The next edit names the version read; an edit from an older one is the conflict.
  auto deux = banc.mutation(jeton, brouillon("op-2", "p1", 1));
  // Naming version 1, the version just read, gives version 2.
  EXPECT_EQ(deux["record"]["version"], 2);
  int code = 0;
  // Base 1 is now one version behind, so the same write is a conflict that returns the current
  // record (version 2).
  auto vieux = banc.mutation(jeton, brouillon("op-3", "p1", 1), &code);
  EXPECT_EQ(code, 409);
  EXPECT_EQ(vieux["conflit"], true);
  EXPECT_EQ(vieux["current"]["version"], 2);
  auto sansBase = banc.mutation(jeton, brouillon("op-4", "p1"), &code);
  EXPECT_EQ(code, 409);

  // Only the two accepted writes are queued: the creation has no base_version, and the edit keeps
  // its base and the signed-in user "ope".
  auto tirage = banc.tirer();
  ASSERT_EQ(tirage["mutations"].size(), 2u);
  EXPECT_FALSE(tirage["mutations"][0].contains("base_version"));
  EXPECT_EQ(tirage["mutations"][1]["base_version"], 1);
  EXPECT_EQ(tirage["mutations"][1]["utilisateur"], "ope");
  // Devices already see the draft before the principal has pulled it.
  EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).json()["tables"]["pieces"].size(), 1u);
}

// Each case uses its own op id and piece id, so a refusal cannot come from a conflict or be taken
// for a replay.
TEST(PiecesWifi, ContenusRefuses) {
  Banc banc;
  banc.demarrer(snapshotAvecPieces(nlohmann::json::array()));
  const std::string jeton = banc.connecter();
  struct Cas {
    const char* quoi;
    nlohmann::json contenu;
    int code;
  };
  auto lignesTrop = contenu();
  lignesTrop["lignes"] = nlohmann::json::array();
  // 501 lines, each holding only a designation, must be refused for size (413) rather than for
  // shape (400).
  for (int i = 0; i < 501; ++i) lignesTrop["lignes"].push_back({{"designation", "x"}});
  auto texteTrop = contenu();
  // An "objet" of 150001 characters is likewise refused for size.
  texteTrop["objet"] = std::string(150001, 'a');
  const std::vector<Cas> cas = {
      {"type inconnu", contenu("bon_de_commande"), 400},
      {"contenu absent", nullptr, 400},
      {"montant en texte",
       [] {
         auto c = contenu();
         c["lignes"][0]["prixUnitaire"] = "cent";
         return c;
       }(),
       400},
      {"client en texte",
       [] {
         auto c = contenu();
         c["client"] = "Awa";
         return c;
       }(),
       400},
      {"avecTva en texte",
       [] {
         auto c = contenu();
         c["avecTva"] = "oui";
         return c;
       }(),
       400},
      {"trop de lignes", lignesTrop, 413},
      {"texte trop long", texteTrop, 413},
  };
  int n = 0;
  for (const auto& c : cas) {
    int code = 0;
    ++n;
    auto r = banc.mutation(jeton, brouillon("op-" + std::to_string(n), "p" + std::to_string(n), {}, c.contenu), &code);
    EXPECT_EQ(code, c.code) << c.quoi << " " << r;
    // Shape and size refusals share the "Pièce refusée" prefix.
    EXPECT_TRUE(r["erreur"].get<std::string>().starts_with("Pièce refusée")) << c.quoi << " " << r;
  }
  // A refused content is never queued for the principal.
  EXPECT_TRUE(banc.tirer()["mutations"].empty());
}

TEST(PiecesWifi, UnePieceEmiseNeSeReecritNiNeSeSupprime) {
  Banc banc;
  // f1 was issued at version 3, so it now stands at version 4.
  banc.demarrer(snapshotAvecPieces({pieceEmise("f1", "facture", 3)}));
  const std::string jeton = banc.connecter();
  int code = 0;
  // Naming the current version 4, even with force set, cannot rewrite an issued piece.
  auto ecrite = banc.mutation(jeton,
                              {{"op_uuid", "op-1"},
                               {"type", "upsert"},
                               {"table", "pieces"},
                               {"record", {{"id", "f1"}, {"contenu", contenu()}}},
                               {"base_version", 4},
                               {"force", true}},
                              &code);
  EXPECT_EQ(code, 409) << ecrite;
  banc.mutation(jeton, {{"op_uuid", "op-2"}, {"type", "delete"}, {"table", "pieces"}, {"id", "f1"}}, &code);
  EXPECT_EQ(code, 409);
  // The account connected as "lect" is refused the issue request with 403, before the version is
  // looked at.
  auto lecteur = banc.mutation(banc.connecter("lect"), emission("op-3", "f1", 3), &code);
  EXPECT_EQ(code, 403);
  EXPECT_TRUE(banc.tirer()["mutations"].empty());
  // The issued number is still the one the principal gave.
  EXPECT_EQ(pieceDe(banc.get("/api/wifi/snapshot", jeton).json(), "f1")->at("numero"), "FAC-2026-0001");
}

TEST(PiecesWifi, DemandeEmissionUneFoisParVersion) {
  Banc banc;
  banc.demarrer(snapshotAvecPieces(nlohmann::json::array()));
  const std::string jeton = banc.connecter("ope");
  banc.mutation(jeton, brouillon("op-1", "p1"));

  // A request for a version the draft no longer has is refused; the right one is queued once,
  // whether it comes back with the same operation id (a replay) or with a new one (a double tap).
  int code = 0;
  // The draft is at version 1, so asking for version 7 is a 409 carrying the current record.
  auto perimee = banc.mutation(jeton, emission("op-2", "p1", 7), &code);
  EXPECT_EQ(code, 409);
  EXPECT_EQ(perimee["current"]["version"], 1);
  auto premiere = banc.mutation(jeton, emission("op-3", "p1", 1));
  // The accepted request is marked on the record with the version it asked for.
  EXPECT_EQ(premiere["record"]["emissionDemandee"], 1);
  // A replay of op-3 and a new op-4 for the same version are both answered idempotent, so only one
  // "emettre" reaches the queue.
  EXPECT_EQ(banc.mutation(jeton, emission("op-3", "p1", 1))["idempotent"], true);
  EXPECT_EQ(banc.mutation(jeton, emission("op-4", "p1", 1))["idempotent"], true);
  banc.mutation(jeton, emission("op-5", "absente", 1), &code);
  EXPECT_EQ(code, 404);
  banc.mutation(jeton, {{"op_uuid", "op-6"}, {"type", "emettre"}, {"table", "pieces"}, {"id", "p1"}}, &code);
  EXPECT_EQ(code, 400);

  // A snapshot published before the pull keeps the request visible.
  banc.wifi->majSnapshot(snapshotAvecPieces({{{"id", "p1"}, {"etat", "brouillon"}, {"version", 1}}}).dump());
  EXPECT_EQ(pieceDe(banc.get("/api/wifi/snapshot", jeton).json(), "p1")->at("emissionDemandee"), 1);

  auto tirage = banc.tirer();
  std::vector<std::string> types;
  for (const auto& m : tirage["mutations"]) types.push_back(m["type"]);
  // Queue order follows acceptance: the draft's upsert before its issue request.
  EXPECT_EQ(types, (std::vector<std::string>{"upsert", "emettre"}));
  EXPECT_EQ(tirage["mutations"][1]["version"], 1);

  // Once the principal has issued that version, asking again answers the issued piece.
  banc.wifi->majSnapshot(snapshotAvecPieces({pieceEmise("p1", "facture", 1)}).dump());
  // Asking again for the issued version returns the issued piece and queues nothing.
  auto apres = banc.mutation(jeton, emission("op-7", "p1", 1));
  EXPECT_EQ(apres["idempotent"], true);
  EXPECT_EQ(apres["record"]["numero"], "FAC-2026-0001");
  // Version 2 is the piece's current version but it is issued, so the request is a conflict.
  banc.mutation(jeton, emission("op-8", "p1", 2), &code);
  EXPECT_EQ(code, 409);
  EXPECT_TRUE(banc.tirer()["mutations"].empty());
}

TEST(PiecesWifi, PaiementSurFactureEmise) {
  Banc banc;
  // f1 is an issued invoice, d1 an issued quote and b1 a draft invoice.
  banc.demarrer(snapshotAvecPieces({pieceEmise("f1", "facture", 1),
                                    pieceEmise("d1", "devis", 1),
                                    {{"id", "b1"}, {"etat", "brouillon"}, {"version", 1}, {"contenu", contenu()}}}));
  const std::string jeton = banc.connecter("ope");
  // The amount is taken as JSON so that a text amount can also be tried.
  const auto paiement = [](const std::string& op, const std::string& id, const std::string& piece,
                           nlohmann::json montant) {
    return nlohmann::json{{"op_uuid", op},
                          {"type", "paiement"},
                          {"table", "reglements"},
                          {"record",
                           {{"id", id},
                            {"pieceId", piece},
                            {"date", "2026-03-02"},
                            {"montant", std::move(montant)},
                            {"moyen", "Orange Money"},
                            {"reference", "MP1"}}}};
  };
  auto r = banc.mutation(jeton, paiement("op-1", "r1", "f1", 50000));
  ASSERT_EQ(r["ok"], true) << r;
  // The accepted payment is stamped with the invoice's number and the user who wrote it.
  EXPECT_EQ(r["record"]["numeroPiece"], "FAC-2026-0001");
  EXPECT_EQ(r["record"]["utilisateur"], "ope");

  struct Cas {
    const char* quoi;
    nlohmann::json mutation;
    int code;
  };
  // Only the year-month-day form of the date is accepted; 02/03/2026 is refused.
  auto sansDate = paiement("op-6", "r6", "f1", 1);
  sansDate["record"]["date"] = "02/03/2026";
  const std::vector<Cas> cas = {
      {"sur un devis", paiement("op-2", "r2", "d1", 1), 400},
      {"sur un brouillon", paiement("op-3", "r3", "b1", 1), 400},
      {"montant nul", paiement("op-4", "r4", "f1", 0), 400},
      {"montant en texte", paiement("op-5", "r5", "f1", "10"), 400},
      {"date au mauvais format", sansDate, 400},
      {"même paiement, autre opération", paiement("op-7", "r1", "f1", 50000), 409},
      {"réécrire un paiement",
       {{"op_uuid", "op-8"}, {"type", "upsert"}, {"table", "reglements"}, {"record", {{"id", "r1"}}}},
       400},
  };
  for (const auto& c : cas) {
    int code = 0;
    banc.mutation(jeton, c.mutation, &code);
    EXPECT_EQ(code, c.code) << c.quoi;
  }
  auto tirage = banc.tirer();
  // Only the first payment is queued; each refused case leaves the queue untouched.
  ASSERT_EQ(tirage["mutations"].size(), 1u);
  EXPECT_EQ(tirage["mutations"][0]["type"], "paiement");
  EXPECT_EQ(tirage["mutations"][0]["record"]["pieceId"], "f1");
  EXPECT_EQ(tirage["mutations"][0]["record"]["montant"], 50000);
  // Other devices see it until the principal's next snapshot carries it.
  EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).json()["tables"]["reglements"].size(), 1u);
}

// Other devices read each accepted write as a change of the one record it wrote.
TEST(PiecesWifi, ChaqueEcritureSeLitEnChangement) {
  Banc banc;
  banc.demarrer(snapshotAvecPieces({pieceEmise("f1", "facture", 1)}));
  const std::string jeton = banc.connecter();
  // A payment on the issued invoice f1, run third in the sequence below.
  const nlohmann::json paiement = {{"op_uuid", "op-3"},
                                   {"type", "paiement"},
                                   {"table", "reglements"},
                                   {"record",
                                    {{"id", "r1"},
                                     {"pieceId", "f1"},
                                     {"date", "2026-03-02"},
                                     {"montant", 1000},
                                     {"moyen", "Espèces"},
                                     {"reference", ""}}}};
  struct Cas {
    const char* quoi;
    nlohmann::json mutation;
    const char* table;
    const char* id;
  };
  // The cases run in order on one server: draft p1, its issue request on version 1, the payment,
  // then the deletion of p1.
  const Cas cas[] = {
      {"brouillon", brouillon("op-1", "p1"), "pieces", "p1"},
      {"demande d'émission", emission("op-2", "p1", 1), "pieces", "p1"},
      {"paiement", paiement, "reglements", "r1"},
      {"brouillon supprimé",
       {{"op_uuid", "op-4"}, {"type", "delete"}, {"table", "pieces"}, {"id", "p1"}},
       "pieces",
       "p1"},
  };
  for (const auto& c : cas) {
    // The cursor is read just before each write, so the changes returned for it cover that write
    // only.
    const std::string curseur = banc.snapshot(jeton)["curseur"];
    const auto r = banc.mutation(jeton, c.mutation);
    ASSERT_EQ(r["ok"], true) << c.quoi << r;
    nlohmann::json modifies = nlohmann::json::object();
    nlohmann::json supprimes = nlohmann::json::object();
    // A write that answers with a record must appear as exactly that record among the modified
    // ones; a deletion answers without one and appears only as its id.
    if (r.contains("record")) {
      modifies[c.table] = nlohmann::json::array({r["record"]});
    } else {
      supprimes[c.table] = nlohmann::json::array({c.id});
    }
    // The whole change set is compared, so a write touching any other record or table fails the
    // case.
    EXPECT_EQ(banc.snapshot(jeton, curseur)["changements"],
              nlohmann::json({{"modifies", modifies}, {"supprimes", supprimes}}))
        << c.quoi;
  }
}

}  // namespace
}  // namespace zivaro::lan::test
