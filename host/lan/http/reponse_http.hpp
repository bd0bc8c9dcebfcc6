#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zivaro::lan {

inline constexpr std::string_view typeJson = "application/json; charset=utf-8";
inline constexpr std::string_view typeTexte = "text/plain";

inline constexpr std::string_view cacheAucun = "no-store";
// Kept by the browser but never used before the server confirms it (If-None-Match).
inline constexpr std::string_view cacheRevalide = "private, no-cache";

struct Reponse {
  int code = 200;
  std::string type{};
  std::string corps{};
  std::string encodage{};   // Content-Encoding of `corps`; empty for none
  std::string etiquette{};  // ETag, quoted; empty for none
  std::string_view cache = cacheAucun;
  bool selonEncodage = false;  // the answer depends on Accept-Encoding
};

// The head of an answer, byte for byte: status line, Content-Type, Content-Encoding when
// set, Content-Length, Cache-Control, ETag when set, Vary when the answer depends on
// Accept-Encoding, the security headers (policy of politiqueLan, nosniff, no framing, no
// referrer) and Connection; nothing else is ever sent. A 304 carries neither the length
// nor the metadata (type, encoding) of the body it stands for.
std::string enteteReponse(const Reponse& reponse);

// Compact JSON; invalid UTF-8 (which no parsed input holds) is replaced rather than thrown on.
std::string texteJson(const nlohmann::json& valeur);

Reponse reponseJson(int code, const nlohmann::json& valeur);
// {"erreur": message, "ok": false}
Reponse reponseErreur(int code, std::string_view message);

}  // namespace zivaro::lan
