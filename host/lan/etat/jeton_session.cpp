/*
 * Makes session tokens from libsodium randomness and compares texts in constant time.
 */
#include "etat/jeton_session.hpp"

#include <array>
#include <stdexcept>

#include <sodium.h>

namespace zivaro::lan {

std::string nouveauJeton() {
  // sodium_init may run on each call; a negative result means the library could not start, and no
  // token is made.
  if (sodium_init() < 0) throw std::runtime_error("libsodium indisponible");
  std::array<unsigned char, 32> octets{};
  randombytes_buf(octets.data(), octets.size());
  // The buffer holds 65 characters for the terminating NUL that sodium_bin2hex writes; the token
  // keeps only 64.
  std::array<char, 65> hex{};
  sodium_bin2hex(hex.data(), hex.size(), octets.data(), octets.size());
  return std::string(hex.data(), 64);
}

bool egauxTempsConstant(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Two empty texts are equal without calling sodium_memcmp.
  if (a.empty()) return true;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace zivaro::lan
