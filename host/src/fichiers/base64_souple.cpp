/*
 * Decodes lenient base64 by shifting six bits per character into an accumulator and emitting a
 * byte whenever eight or more are waiting.
 */
#include "fichiers/base64_souple.hpp"

namespace zivaro::fichiers {
namespace {

int valeurSextet(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Vertical tab is not in this set, so it counts as an invalid character.
bool blanc(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

}  // namespace

std::optional<std::string> decoderBase64Souple(std::string_view texte) {
  std::string octets;
  octets.reserve(texte.size() / 4 * 3 + 3);
  unsigned int accumulateur = 0;
  int bits = 0;
  for (unsigned char c : texte) {
    if (c == '=') break;
    if (blanc(c)) continue;
    int v = valeurSextet(c);
    if (v < 0) return std::nullopt;
    // Example: "QQ" gives 16, then 16<<6|16 = 1040 with 12 bits, which emits (1040>>4)&0xFF = 65,
    // 'A', and keeps 4 bits. Bits never exceeds 13, and only the low ones are read.
    accumulateur = (accumulateur << 6) | static_cast<unsigned int>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      octets += static_cast<char>((accumulateur >> bits) & 0xFF);
    }
  }
  return octets;
}

}  // namespace zivaro::fichiers
