/*
 * Text helpers for the HTTP layer: UTF-8 validation with U+FFFD replacement, percent decoding,
 * query parameter lookup, trimming, ASCII lower-casing and cutting by characters. longueurSequence
 * is the one UTF-8 decoder, shared by utf8Valide and premiersCaracteres, so both agree on what
 * counts as one character.
 */
#include "http/texte.hpp"

#include <cstdint>

namespace zivaro::lan {
namespace {

constexpr std::string_view remplacement = "\xEF\xBF\xBD";

// -1 marks any byte that is not a hex digit.
int valeurHex(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool estEspace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Length of the valid UTF-8 sequence starting at `i`, 0 when it is invalid (overlong
// forms, surrogates and values past U+10FFFF included).
std::size_t longueurSequence(std::string_view s, std::size_t i) {
  const auto c0 = static_cast<unsigned char>(s[i]);
  if (c0 < 0x80) return 1;
  std::size_t n;
  std::uint32_t min, cp;
  // The lead byte gives the length: 110xxxxx means 2 bytes, 1110xxxx means 3, 11110xxx means 4. A
  // lone continuation byte or a byte from F8 upwards is invalid.
  if ((c0 & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = c0 & 0x1F;
  } else if ((c0 & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = c0 & 0x0F;
  } else if ((c0 & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = c0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid.
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // min rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it returns 0.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string utf8Valide(std::string_view octets) {
  std::string sortie;
  sortie.reserve(octets.size());
  for (std::size_t i = 0; i < octets.size();) {
    // On an invalid byte, exactly one byte is replaced and scanning resumes at the next byte: a
    // truncated "\xE2\x82" becomes two U+FFFD.
    if (std::size_t n = longueurSequence(octets, i)) {
      sortie.append(octets.substr(i, n));
      i += n;
    } else {
      sortie.append(remplacement);
      ++i;
    }
  }
  return sortie;
}

std::string decoderPourcent(std::string_view texte) {
  std::string octets;
  octets.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    // The percent sign needs two bytes after it, so a trailing "%4" is copied as it is.
    if (c == '%' && i + 2 < texte.size()) {
      const int h = valeurHex(static_cast<unsigned char>(texte[i + 1]));
      const int l = valeurHex(static_cast<unsigned char>(texte[i + 2]));
      if (h >= 0 && l >= 0) {
        // Example: "%2F" becomes '/'.
        octets += static_cast<char>(h * 16 + l);
        i += 2;
        continue;
      }
    }
    // Only a literal '+' becomes a space; "%2B" still gives '+'.
    octets += c == '+' ? ' ' : c;
  }
  // Decoded bytes may form invalid UTF-8, so they pass through utf8Valide.
  return utf8Valide(octets);
}

// Names are compared raw, not decoded. Example: "a=1&b&b=2" with nom "b" gives "", because the
// first "b" has no '='.
std::optional<std::string_view> parametreRequete(std::string_view requete, std::string_view nom) {
  while (true) {
    const std::size_t et = requete.find('&');
    const std::string_view paire = requete.substr(0, et);
    const std::size_t egal = paire.find('=');
    if (paire.substr(0, egal) == nom)
      return egal == std::string_view::npos ? std::string_view() : paire.substr(egal + 1);
    if (et == std::string_view::npos) return std::nullopt;
    requete.remove_prefix(et + 1);
  }
}

std::string_view rogner(std::string_view texte) {
  while (!texte.empty() && estEspace(static_cast<unsigned char>(texte.front()))) texte.remove_prefix(1);
  while (!texte.empty() && estEspace(static_cast<unsigned char>(texte.back()))) texte.remove_suffix(1);
  return texte;
}

std::string minusculesAscii(std::string_view texte) {
  std::string sortie(texte);
  for (char& c : sortie) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return sortie;
}

// An invalid byte counts as one character so the loop always advances; a cut never splits a valid
// sequence.
std::string premiersCaracteres(std::string_view texte, std::size_t maximum) {
  std::size_t i = 0;
  for (std::size_t n = 0; i < texte.size() && n < maximum; ++n) {
    std::size_t longueur = longueurSequence(texte, i);
    i += longueur ? longueur : 1;
  }
  return std::string(texte.substr(0, i));
}

}  // namespace zivaro::lan
