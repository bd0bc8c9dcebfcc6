// What a device's record may hold: the register's fields with values of their type, text
// within its bound and the whole record within its own; anything else refuses the whole
// record with its reason, and nothing of it is stored, queued or relayed.
#include <gtest/gtest.h>

#include <string>

#include "banc_lan.hpp"

namespace zivaro::lan::test {
namespace {

// `n` times the text `motif`.
std::string fois(const std::string& motif, std::size_t n) {
  // The buffer is reserved once for the final size. When n is zero the result is empty.
  std::string texte;
  texte.reserve(motif.size() * n);
  for (std::size_t i = 0; i < n; ++i) texte += motif;
  return texte;
}

// Builds one upsert operation. op_uuid names the operation, and the server checks that name for
// reuse.
nlohmann::json ecriture(const std::string& op, const std::string& table, nlohmann::json record) {
  return {{"op_uuid", op}, {"type", "upsert"}, {"table", table}, {"record", std::move(record)}};
}

// Each case sends one bad record. The whole answer, {ok:false, erreur}, is compared, so the
// message must name the field by its register label and not by its member name.
TEST(FichesEcrites, RefuseesEntieresAvecLaRaison) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  // Taken before any refused write and compared at the end, to prove that none of the refusals
  // changed the stored tables.
  const auto avant = banc.get("/api/wifi/snapshot", jeton).json();
  struct Cas {
    const char* nom;
    const char* table;
    nlohmann::json champs;
    int code;
    std::string erreur;
  };
  const std::string nombre = " doit contenir un nombre.";
  // The two size cases bound different things. 150 001 "é" is 300 002 bytes, but it is refused for
  // its 150 001 characters. Two fields of 140 000 emoji each stay under the text bound, yet 4
  // bytes per emoji gives 1 120 000 bytes, over the 1 048 576 of a Mio, so only the record bound
  // fires. "12 000" fails even next to a valid libelle_operation.
  const Cas cas[] = {
      {"objet dans un texte",
       "clients_pme_dev",
       {{"nom_organisation", {{"toString", "x"}}}},
       400,
       "Fiche refusée : le champ « PME / Commerce / Asso. » doit contenir un texte."},
      {"liste dans un choix",
       "clients_pme_dev",
       {{"statut", {"Client actif"}}},
       400,
       "Fiche refusée : le champ « Relation » doit contenir un texte."},
      {"nombre dans une date",
       "clients_pme_dev",
       {{"date_ajout", 20260101}},
       400,
       "Fiche refusée : le champ « Date premier contact » doit contenir un texte."},
      {"booléen dans un montant",
       "caisse_freelance_dev",
       {{"montant", true}},
       400,
       "Fiche refusée : le champ « Montant » doit contenir un nombre."},
      {"formule dans un montant",
       "caisse_freelance_dev",
       {{"montant", "=1+1"}},
       400,
       "Fiche refusée : le champ « Montant »" + nombre},
      {"fonction dans un entier",
       "projets_freelance",
       {{"quantite", "@SUM(A1:A9)"}},
       400,
       "Fiche refusée : le champ « Nb jalons / packs »" + nombre},
      {"objet dans un calculé",
       "projets_freelance",
       {{"montant_total", {{"valueOf", 1}}}},
       400,
       "Fiche refusée : le champ « Budget total »" + nombre},
      {"un bon champ n'en sauve pas un mauvais",
       "caisse_freelance_dev",
       {{"libelle_operation", "Loyer"}, {"montant", "12 000"}},
       400,
       "Fiche refusée : le champ « Montant »" + nombre},
      {"texte au-delà de 150 000 caractères",
       "clients_pme_dev",
       {{"observations", fois("é", 150001)}},
       413,
       "Fiche refusée : le champ « Besoins numériques identifiés, budget estimé & historique échanges » dépasse "
       "150 000 caractères."},
      {"fiche au-delà de 1 Mio",
       "clients_pme_dev",
       {{"observations", fois("😀", 140000)}, {"nom_organisation", fois("😀", 140000)}},
       413,
       "Fiche refusée : elle dépasse la taille maximale d'une fiche (1 Mo)."},
  };
  // Gives the cases the ids op-0 to op-9, so no case reuses another's operation id.
  int n = 0;
  for (const auto& c : cas) {
    nlohmann::json record = c.champs;
    // Every case targets the same record k1, so all the refusals concern one record.
    record["id"] = "k1";
    int code = 0;
    // The out parameter receives the HTTP status, which must be 400 for a wrong type or 413 for a
    // size.
    const auto r = banc.mutation(jeton, ecriture("op-" + std::to_string(n++), c.table, record), &code);
    EXPECT_EQ(code, c.code) << c.nom;
    EXPECT_EQ(r, nlohmann::json({{"ok", false}, {"erreur", c.erreur}})) << c.nom;
  }
  // Nothing stored, queued or counted.
  EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).json(), avant);
  // An empty mutation list in the pull shows that no refused write was queued for relay.
  EXPECT_EQ(banc.tirer()["mutations"], nlohmann::json::array());
  // A refused operation id was not taken: the corrected record goes through under it.
  const auto r = banc.mutation(jeton, ecriture("op-4", "caisse_freelance_dev", {{"id", "c1"}, {"montant", 12000}}));
  EXPECT_EQ(r["ok"], true) << r;
}

// Checks that an accepted record keeps the register's fields with their values, drops unknown
// members and has the server-owned ones overwritten.
TEST(FichesEcrites, ChampsDuRegistreGardesLeResteEcarte) {
  Banc banc;
  banc.demarrer();
  const std::string jeton = banc.connecter();
  // The 100 000-character text the documents handle, in characters of every width.
  const std::string longTexte = fois("a", 25000) + fois("é", 25000) + fois("€", 25000) + fois("😀", 25000);
  // The accepted values include the text "150000" in prix_unitaire, a null, a negative number and
  // an empty text.
  const nlohmann::json envoye = {{"id", "p1"},
                                 {"numero_projet", "PRJ-2026-0001"},
                                 {"quantite", 3},
                                 {"prix_unitaire", "150000"},
                                 {"montant_verse", 12.5},
                                 {"montant_total", nullptr},
                                 {"reste_a_payer", -40000},
                                 {"mode_paiement", ""},
                                 {"observations", longTexte},
                                 {"est_exemple", false},
                                 {"inconnu", {{"toString", "x"}}},
                                 {"__proto__", {{"admin", true}}},
                                 {"version_enregistrement", 99},
                                 {"est_formation", true}};
  const auto r = banc.mutation(jeton, ecriture("p1", "projets_freelance", envoye));
  // Truncated to 300 characters because the record holds the 250 000-byte text.
  ASSERT_EQ(r["ok"], true) << r.dump().substr(0, 300);
  nlohmann::json attendu = envoye;
  for (const char* ecarte : {"inconnu", "__proto__"}) attendu.erase(ecarte);
  // The server sets version 1 on this first write whatever was sent, and it forces est_formation
  // to false.
  attendu["version_enregistrement"] = 1;
  attendu["est_formation"] = false;
  attendu["op_uuid"] = "p1";
  // The timestamps come from the answer because the server fills them and the test cannot predict
  // them.
  attendu["cree_le"] = r["record"]["cree_le"];
  attendu["modifie_le"] = r["record"]["modifie_le"];
  EXPECT_EQ(r["record"], attendu);
  // The pull and the snapshot must hold the very record the answer returned.
  EXPECT_EQ(banc.tirer()["mutations"][0]["record"], attendu);
  EXPECT_EQ(banc.get("/api/wifi/snapshot", jeton).json()["tables"]["projets_freelance"][0], attendu);
}

}  // namespace
}  // namespace zivaro::lan::test
