/*
 * Writes HTTP/1.1 response heads and builds JSON answers. enteteReponse assembles the status line,
 * the body fields, the cache and tag fields and a fixed block of security fields, closing the
 * connection after each answer; reponseJson and reponseErreur produce a compact JSON body with the
 * JSON content type.
 */
#include "http/reponse_http.hpp"

#include "assets/politique_securite.hpp"
#include "http/politique_lan.hpp"
#include "json_compact.hpp"

namespace zivaro::lan {
namespace {

std::string_view raison(int code) {
  switch (code) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 409:
      return "Conflict";
    case 413:
      return "Content Too Large";
    case 415:
      return "Unsupported Media Type";
    case 421:
      return "Misdirected Request";
    // Sign-in throttling answers 429 with its own reason.
    case 429:
      return "Too Many Requests";
    default:
      // Any code without a case here, 500 included, reads "Internal Server Error" while keeping
      // its own number.
      return "Internal Server Error";
  }
}

}  // namespace

std::string enteteReponse(const Reponse& reponse) {
  // The same for every answer, files and API alike.
  static const std::string securite = "\r\nContent-Security-Policy: " + politiqueLan(assets::politiqueHote) +
                                      "\r\nX-Content-Type-Options: nosniff"
                                      "\r\nX-Frame-Options: DENY"
                                      "\r\nReferrer-Policy: no-referrer";
  std::string entete;
  entete.reserve(160 + securite.size());
  // A 304 carries no body, so its head leaves out type, encoding and length while keeping the
  // cache, tag and security fields.
  const bool nonModifiee = reponse.code == 304;
  entete.append("HTTP/1.1 ").append(std::to_string(reponse.code)).append(" ").append(raison(reponse.code));
  if (!nonModifiee) {
    entete.append("\r\nContent-Type: ").append(reponse.type);
    if (!reponse.encodage.empty()) entete.append("\r\nContent-Encoding: ").append(reponse.encodage);
    entete.append("\r\nContent-Length: ").append(std::to_string(reponse.corps.size()));
  }
  entete.append("\r\nCache-Control: ").append(reponse.cache);
  if (!reponse.etiquette.empty()) entete.append("\r\nETag: ").append(reponse.etiquette);
  if (reponse.selonEncodage) entete.append("\r\nVary: Accept-Encoding");
  entete.append(securite);
  // Every head asks to close the connection and ends with the blank line separating it from the
  // body.
  entete.append("\r\nConnection: close\r\n\r\n");
  return entete;
}

std::string texteJson(const nlohmann::json& valeur) { return jsonCompact(valeur); }

Reponse reponseJson(int code, const nlohmann::json& valeur) { return {code, std::string(typeJson), texteJson(valeur)}; }

Reponse reponseErreur(int code, std::string_view message) {
  return reponseJson(code, {{"ok", false}, {"erreur", message}});
}

}  // namespace zivaro::lan
