#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace zivaro {

// One line, no spaces; invalid UTF-8 in a string becomes U+FFFD instead of throwing,
// so an answer always goes out.
template <class Json>
std::string jsonCompact(const Json& valeur) {
  return valeur.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace zivaro
