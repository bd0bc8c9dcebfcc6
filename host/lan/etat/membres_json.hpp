#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace zivaro::lan {

// How the server reads a member of a JSON object it was sent or holds.

// The member's text; "" when missing, not a text, or `objet` is not an object.
std::string texteMembre(const nlohmann::json& objet, const char* cle);
// True only for the boolean true.
bool estVrai(const nlohmann::json& objet, const char* cle);
// A member that is a non-negative integer.
bool entierPositif(const nlohmann::json& objet, const char* cle, std::uint64_t& valeur);

}  // namespace zivaro::lan
