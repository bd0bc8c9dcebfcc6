/*
 * Type-checked readers of JSON object members that fall back to an empty or false result instead
 * of throwing when the object, the member or its type is not as expected.
 */
#include "etat/membres_json.hpp"

namespace zivaro::lan {

std::string texteMembre(const nlohmann::json& objet, const char* cle) {
  if (!objet.is_object()) return {};
  auto it = objet.find(cle);
  return it != objet.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool estVrai(const nlohmann::json& objet, const char* cle) {
  if (!objet.is_object()) return false;
  auto it = objet.find(cle);
  return it != objet.end() && it->is_boolean() && it->get<bool>();
}

bool entierPositif(const nlohmann::json& objet, const char* cle, std::uint64_t& valeur) {
  if (!objet.is_object()) return false;
  auto it = objet.find(cle);
  if (it == objet.end()) return false;
  // nlohmann stores a parsed non-negative integer as unsigned, which is checked first. A signed
  // integer is accepted only when it is at least 0, and a float such as 3.0 is rejected.
  if (it->is_number_unsigned()) {
    valeur = it->get<std::uint64_t>();
    return true;
  }
  // `valeur` is written only on success, so the caller's default survives a failure.
  if (it->is_number_integer() && it->get<std::int64_t>() >= 0) {
    valeur = static_cast<std::uint64_t>(it->get<std::int64_t>());
    return true;
  }
  return false;
}

}  // namespace zivaro::lan
