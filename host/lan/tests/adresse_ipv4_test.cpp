/*
 * Checks that lireIpv4 reads only the plain dotted-decimal form: four octets from 0 to 255, with
 * no leading zeros, signs, spaces or extra parts. It must return nullopt for hexadecimal, octal,
 * shortened, single-number and padded spellings.
 */
#include "http/adresse_ipv4.hpp"

#include <gtest/gtest.h>

namespace zivaro::lan::test {
namespace {

using Octets = std::array<std::uint8_t, 4>;

TEST(AdresseIpv4, SeuleLaFormeCanoniqueEstLue) {
  const struct {
    const char* texte;
    Octets attendu;
  } lues[] = {
      {"127.0.0.1", {127, 0, 0, 1}},       {"0.0.0.0", {0, 0, 0, 0}},       {"255.255.255.255", {255, 255, 255, 255}},
      {"192.168.1.20", {192, 168, 1, 20}}, {"10.0.100.7", {10, 0, 100, 7}},
  };
  // The text streamed after each expectation names the failing case in the test output.
  for (const auto& c : lues) EXPECT_EQ(lireIpv4(c.texte), c.attendu) << c.texte;

  // Each names an address its text does not show, or none.
  const char* refusees[] = {
      "127.1",      "0x7f.1",     "0x7f.0.0.1", "2130706433", "0177.0.0.1",  "127.0.0.01", "127.000.0.1",
      "127.0.0.1.", ".127.0.0.1", "127..0.1",   "127.0.0",    "127.0.0.1.2", "256.0.0.1",  "127.0.0.1000",
      " 127.0.0.1", "127.0.0.1 ", "+127.0.0.1", "127.0.0.-1", "127.0.0.1a",  "",           "1.2.3.4/8",
      "0127.0.0.1",
  };
  for (const char* t : refusees) EXPECT_EQ(lireIpv4(t), std::nullopt) << t;
}

}  // namespace
}  // namespace zivaro::lan::test
