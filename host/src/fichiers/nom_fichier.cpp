/*
 * Holds two name checks. nettoyerNomFichier rewrites any text into a single path component of safe
 * ASCII, and nomRefuseParWindows reports names Windows would reject or treat as devices.
 */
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
    // Example: "é" is bytes C3 A9; C3 becomes one "_" and A9 is skipped.
    if ((c & 0xC0) == 0x80) continue;
    propre += permis(c) ? static_cast<char>(c) : '_';
  }
  // Other white space has already become "_", so only spaces are trimmed in practice.
  auto debut = propre.find_first_not_of(" \t\n\r\f\v");
  if (debut == std::string::npos) return std::string(defaut);
  auto fin = propre.find_last_not_of(" \t\n\r\f\v");
  propre = propre.substr(debut, fin - debut + 1);
  debut = propre.find_first_not_of('.');
  fin = propre.find_last_not_of('.');
  // Example: " ..rapport.pdf. " trims to "..rapport.pdf." and then to "rapport.pdf".
  propre = debut == std::string::npos ? std::string() : propre.substr(debut, fin - debut + 1);
  // Outer dots are gone, so ".." can only sit inside, as in "a..b", which falls back to defaut. No
  // "/" survives, so the result is one component.
  if (propre.empty() || propre.find("..") != std::string::npos) return std::string(defaut);
  return propre;
}

}  // namespace zivaro::fichiers

namespace zivaro::fichiers {
namespace {

char majuscule(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool estPeripherique(std::string_view base) {
  std::string nom;
  for (char c : base) nom += majuscule(c);
  if (nom == "CON" || nom == "PRN" || nom == "AUX" || nom == "NUL") return true;
  // The name must be exactly four characters with a final digit: COM0–COM9 and LPT0–LPT9, but not
  // "COM10".
  return nom.size() == 4 && (nom.starts_with("COM") || nom.starts_with("LPT")) && nom[3] >= '0' && nom[3] <= '9';
}

}  // namespace

std::optional<std::string> nomRefuseParWindows(std::string_view nom) {
  // Example: "rapport." and "rapport " are both refused here, before the device check.
  if (!nom.empty() && (nom.back() == '.' || nom.back() == ' ')) {
    return "un nom ne peut pas finir par un point ou une espace sous Windows (« " + std::string(nom) + " »)";
  }
  // Windows reads the part before the first dot, spaces before that dot ignored.
  std::string_view base = nom.substr(0, nom.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  // Example: "con .txt" has base "con ", trimmed to "con", so it is refused.
  if (estPeripherique(base)) {
    return "« " + std::string(nom) + " » est un nom de périphérique réservé par Windows";
  }
  return std::nullopt;
}

}  // namespace zivaro::fichiers
