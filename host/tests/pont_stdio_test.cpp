/*
 * Drives executerPontStdio end to end with in-memory streams: each case feeds a whole input text
 * and compares the exact output text, so key order, id echoing, error wording and line handling
 * are all pinned. A three-command table covers a plain result, a handler error and a result
 * holding a byte that is not valid UTF-8.
 */
#include "pont/pont_stdio.hpp"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace zivaro {
namespace {

TableCommandes tableDEssai() {
  TableCommandes table;
  // echo returns its args, so a request without args answers with an empty object.
  table.ajouter({"echo", {}, [](const nlohmann::json& args) { return args; }});
  // The split literal keeps "b" from being read as part of the hex escape, leaving one invalid
  // byte between a and b.
  table.ajouter({"octets", {}, [](const nlohmann::json&) {
                   return nlohmann::json(
                       std::string("a\xff"
                                   "b"));
                 }});
  table.ajouter({"echoue", {}, [](const nlohmann::json&) -> nlohmann::json {
                   throw ErreurCommande("Écriture fichier impossible : disque plein");
                 }});
  return table;
}

TEST(PontStdio, UneReponseParLigneDansLOrdre) {
  // Expected answer to any line that is not a JSON object; the id is null since none could be
  // read.
  const std::string nonObjet =
      R"({"id":null,"ok":false,"erreur":"Requête invalide : un objet JSON par ligne est attendu"})"
      "\n";
  // Only the tail of the missing-cmd answer; each case prefixes the id it expects to see echoed.
  const std::string sansCmd = R"("ok":false,"erreur":"Requête invalide : « cmd » doit être le nom d'une commande"})"
                              "\n";
  // Each case gives a name reported on failure, its input and the whole expected output. Cases
  // cover a truncated object, two non-object lines giving two answers, every JSON type of id
  // including an integer beyond 2^63 kept exactly, args of the wrong type, blank lines that yield
  // no answer, CRLF endings, a last line with no newline, and empty input giving empty output.
  const struct {
    const char* nom;
    std::string entree;
    std::string sortie;
  } cas[] = {
      {"pas du JSON", "bonjour\n", nonObjet},
      {"JSON tronqué", "{\"id\":1,\"cmd\":\"echo\"\n", nonObjet},
      {"JSON qui n'est pas un objet", "[1,2]\n\"echo\"\n", nonObjet + nonObjet},
      {"cmd absent", "{\"id\":1}\n", "{\"id\":1," + sansCmd},
      {"cmd qui n'est pas une chaîne", "{\"id\":\"a\",\"cmd\":7}\n", "{\"id\":\"a\"," + sansCmd},
      {"id absent", "{\"cmd\":\"echo\"}\n", "{\"id\":null,\"ok\":true,\"resultat\":{}}\n"},
      {"id entier", "{\"id\":7,\"cmd\":\"echo\"}\n", "{\"id\":7,\"ok\":true,\"resultat\":{}}\n"},
      {"id négatif", "{\"id\":-3,\"cmd\":\"echo\"}\n", "{\"id\":-3,\"ok\":true,\"resultat\":{}}\n"},
      {"id au-delà de 2^63", "{\"id\":12345678901234567890,\"cmd\":\"echo\"}\n",
       "{\"id\":12345678901234567890,\"ok\":true,\"resultat\":{}}\n"},
      {"id décimal", "{\"id\":2.5,\"cmd\":\"echo\"}\n", "{\"id\":2.5,\"ok\":true,\"resultat\":{}}\n"},
      {"id chaîne", "{\"id\":\"é-1\",\"cmd\":\"echo\"}\n", "{\"id\":\"é-1\",\"ok\":true,\"resultat\":{}}\n"},
      {"id null", "{\"id\":null,\"cmd\":\"echo\"}\n", "{\"id\":null,\"ok\":true,\"resultat\":{}}\n"},
      {"id booléen", "{\"id\":false,\"cmd\":\"echo\"}\n", "{\"id\":false,\"ok\":true,\"resultat\":{}}\n"},
      {"id tableau", "{\"id\":[1,\"b\"],\"cmd\":\"echo\"}\n", "{\"id\":[1,\"b\"],\"ok\":true,\"resultat\":{}}\n"},
      {"id objet", "{\"id\":{\"k\":[true]},\"cmd\":\"echo\"}\n",
       "{\"id\":{\"k\":[true]},\"ok\":true,\"resultat\":{}}\n"},
      {"args transmis", "{\"id\":1,\"cmd\":\"echo\",\"args\":{\"x\":\"y\"}}\n",
       "{\"id\":1,\"ok\":true,\"resultat\":{\"x\":\"y\"}}\n"},
      {"args qui ne sont pas un objet", "{\"id\":1,\"cmd\":\"echo\",\"args\":[1]}\n",
       "{\"id\":1,\"ok\":false,\"erreur\":\"Commande echo : les arguments doivent être un objet JSON\"}\n"},
      {"commande inconnue", "{\"id\":1,\"cmd\":\"ech\"}\n",
       "{\"id\":1,\"ok\":false,\"erreur\":\"Commande inconnue : ech\"}\n"},
      {"erreur du gestionnaire", "{\"id\":1,\"cmd\":\"echoue\"}\n",
       "{\"id\":1,\"ok\":false,\"erreur\":\"Écriture fichier impossible : disque plein\"}\n"},
      {"octets non UTF-8 remplacés", "{\"id\":1,\"cmd\":\"octets\"}\n",
       "{\"id\":1,\"ok\":true,\"resultat\":\"a\xef\xbf\xbd"
       "b\"}\n"},
      {"lignes blanches ignorées", "\n   \n\t\r\n{\"id\":1,\"cmd\":\"echo\"}\n\r\n",
       "{\"id\":1,\"ok\":true,\"resultat\":{}}\n"},
      {"fin de ligne CRLF", "{\"id\":1,\"cmd\":\"echo\"}\r\n", "{\"id\":1,\"ok\":true,\"resultat\":{}}\n"},
      {"dernière ligne sans fin de ligne", "{\"id\":1,\"cmd\":\"echo\"}\n{\"id\":2,\"cmd\":\"echo\"}",
       "{\"id\":1,\"ok\":true,\"resultat\":{}}\n{\"id\":2,\"ok\":true,\"resultat\":{}}\n"},
      {"entrée vide", "", ""},
  };
  // One table serves every case, since its handlers keep no state between calls.
  const TableCommandes table = tableDEssai();
  for (const auto& c : cas) {
    // Fresh streams per case, so each output is compared on its own.
    std::istringstream entree(c.entree);
    std::ostringstream sortie;
    // The return value is 0 even when every answer reports an error.
    EXPECT_EQ(executerPontStdio(table, entree, sortie), 0) << c.nom;
    EXPECT_EQ(sortie.str(), c.sortie) << c.nom;
  }
}

}  // namespace
}  // namespace zivaro
