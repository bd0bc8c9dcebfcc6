/*
 * Runs the line-based transport: each non-blank input line is parsed as a JSON request, dispatched
 * through TableCommandes::appeler and answered with one compact JSON line, flushed at once.
 * Answers are ordered_json, so keys come out in insertion order: id, ok, then resultat or erreur.
 */
#include "pont/pont_stdio.hpp"

#include <string>

#include "json_compact.hpp"

namespace zivaro {
namespace {

using Ordonne = nlohmann::ordered_json;

Ordonne repondre(const std::string& ligne, const TableCommandes& table) {
  Ordonne reponse;
  // The null callback and false flag make parse return a discarded value instead of throwing, so a
  // malformed line, a truncated object included, gets an error answer with a null id.
  nlohmann::json requete = nlohmann::json::parse(ligne, nullptr, false);
  if (requete.is_discarded() || !requete.is_object()) {
    reponse["id"] = nullptr;
    reponse["ok"] = false;
    reponse["erreur"] = "Requête invalide : un objet JSON par ligne est attendu";
    return reponse;
  }
  // The id is echoed whatever its JSON type; a missing id becomes null.
  reponse["id"] = requete.contains("id") ? requete["id"] : nlohmann::json();
  auto cmd = requete.find("cmd");
  if (cmd == requete.end() || !cmd->is_string()) {
    reponse["ok"] = false;
    reponse["erreur"] = "Requête invalide : « cmd » doit être le nom d'une commande";
    return reponse;
  }
  auto args = requete.find("args");
  // Missing args count as an empty object; args of any other type reach appeler, which rejects
  // them.
  Reponse r = table.appeler(cmd->get<std::string>(), args == requete.end() ? nlohmann::json::object() : *args);
  reponse["ok"] = r.ok;
  if (r.ok) {
    reponse["resultat"] = r.resultat;
  } else {
    reponse["erreur"] = r.erreur;
  }
  return reponse;
}

}  // namespace

int executerPontStdio(const TableCommandes& table, std::istream& entree, std::ostream& sortie) {
  std::string ligne;
  while (std::getline(entree, ligne)) {
    // Lines holding only spaces, tabs or CR get no answer at all; a CR left by a CRLF ending on a
    // request line is whitespace to the JSON parser.
    if (ligne.find_first_not_of(" \t\r") == std::string::npos) continue;
    sortie << jsonCompact(repondre(ligne, table)) << '\n' << std::flush;
  }
  return 0;
}

}  // namespace zivaro
