/*
 * Turns a request body into a JSON object after a cheap nesting-depth scan, giving an empty object
 * on any refusal.
 */
#include "http/corps_json.hpp"

#include <cstddef>

#include "http/limites.hpp"

namespace zivaro::lan {
namespace {

bool profondeurAcceptable(std::string_view texte) {
  std::size_t profondeur = 0;
  bool dansChaine = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (dansChaine) {
      if (c == '\\') {
        // Skipping the escaped character keeps an escaped quote from ending the string, and
        // brackets inside strings never count.
        ++i;
      } else if (c == '"') {
        dansChaine = false;
      }
    } else if (c == '"') {
      dansChaine = true;
    } else if (c == '[' || c == '{') {
      if (++profondeur > profondeurJsonMax) return false;
    } else if ((c == ']' || c == '}') && profondeur > 0) {
      --profondeur;
    }
  }
  return true;
}

}  // namespace

nlohmann::json lireCorpsJson(std::string_view corps) {
  if (!profondeurAcceptable(corps)) return nlohmann::json::object();
  // With `false`, parse returns a discarded value instead of throwing, which then fails is_object.
  nlohmann::json valeur = nlohmann::json::parse(corps, nullptr, false);
  return valeur.is_object() ? valeur : nlohmann::json::object();
}

}  // namespace zivaro::lan
