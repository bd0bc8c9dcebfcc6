#include "fichiers/nom_fichier.hpp"

namespace zivaro::fichiers {
namespace {

bool permis(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

}  // namespace

std::string nettoyerNomFichier(std::string_view texte, std::string_view defaut) {
  std::string propre;
  // One "_" per character, not per byte: skip UTF-8 continuation bytes.
  for (unsigned char c : texte) {
    if ((c & 0xC0) == 0x80) continue;
    propre += permis(c) ? static_cast<char>(c) : '_';
  }
  auto debut = propre.find_first_not_of(" \t\n\r\f\v");
  if (debut == std::string::npos) return std::string(defaut);
  auto fin = propre.find_last_not_of(" \t\n\r\f\v");
  propre = propre.substr(debut, fin - debut + 1);
  debut = propre.find_first_not_of('.');
  fin = propre.find_last_not_of('.');
  propre = debut == std::string::npos ? std::string() : propre.substr(debut, fin - debut + 1);
  if (propre.empty() || propre.find("..") != std::string::npos) return std::string(defaut);
  return propre;
}

}  // namespace zivaro::fichiers
