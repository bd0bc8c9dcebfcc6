#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zivaro::lan {

// Bytes read as UTF-8, every invalid sequence replaced by U+FFFD.
std::string utf8Valide(std::string_view octets);

// "%" + two hex digits becomes that byte, "+" a space, the rest is copied; then utf8Valide.
std::string decoderPourcent(std::string_view texte);

// The raw value of the first pair named `nom` of a query string ("" for a pair without
// "="); none when no pair has that name.
std::optional<std::string_view> parametreRequete(std::string_view requete, std::string_view nom);

// ASCII whitespace removed at both ends.
std::string_view rogner(std::string_view texte);

// ASCII letters lower-cased, every other byte unchanged.
std::string minusculesAscii(std::string_view texte);

// The first `maximum` Unicode scalar values of a valid UTF-8 text.
std::string premiersCaracteres(std::string_view texte, std::size_t maximum);

}  // namespace zivaro::lan
