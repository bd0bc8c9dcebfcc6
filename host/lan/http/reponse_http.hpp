#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zivaro::lan {

inline constexpr std::string_view typeJson = "application/json; charset=utf-8";
inline constexpr std::string_view typeTexte = "text/plain";

struct Reponse {
  int code = 200;
  std::string type;
  std::string corps;
};

// The head of an answer, byte for byte: status line, Content-Type, Content-Length,
// Cache-Control, the security headers (policy of politiqueLan, nosniff, no framing, no
// referrer) and Connection; nothing else is ever sent.
std::string enteteReponse(const Reponse& reponse);

// Compact JSON; invalid UTF-8 (which no parsed input holds) is replaced rather than thrown on.
std::string texteJson(const nlohmann::json& valeur);

Reponse reponseJson(int code, const nlohmann::json& valeur);
// {"erreur": message, "ok": false}
Reponse reponseErreur(int code, std::string_view message);

}  // namespace zivaro::lan
