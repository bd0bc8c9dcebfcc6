#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace zivaro::lan {

// A request body as a JSON object; anything else (invalid JSON, another type, nesting
// deeper than any record needs) is an empty object, so every expected member is missing.
nlohmann::json lireCorpsJson(std::string_view corps);

}  // namespace zivaro::lan
