/*
 * Checks that Brotli compression and decompression round-trip exact bytes: empty, UTF-8, every
 * byte value and a long run. It also checks that a truncated or foreign stream gives nothing.
 */
#include "compression/brotli.hpp"
#include "compression/brotli_encodeur.hpp"

#include <string>

#include <gtest/gtest.h>

namespace zivaro::compression {
namespace {

TEST(Brotli, AllerRetourALOctetPres) {
  std::string binaire;
  for (int i = 0; i < 256; ++i) binaire += static_cast<char>(i);
  const std::string cas[] = {
      "", "<html lang=\"fr\">Devis n°1 — été</html>", binaire,
      std::string(200'000, 'z'),  // several passes through the decoder's buffer
  };
  for (const auto& brut : cas) {
    auto retour = decompresserBrotli(compresserBrotli(brut));
    ASSERT_TRUE(retour) << brut.size() << " octets";
    // Comparing inside EXPECT_TRUE reports only the size on failure, not up to 200 000 bytes of
    // content.
    EXPECT_TRUE(*retour == brut) << brut.size() << " octets";
  }
}

TEST(Brotli, UnFluxIncompletOuEtrangerNeDonneRien) {
  // The input is long enough that both the one-byte and the half-length truncations cut real
  // compressed data.
  const std::string complet = compresserBrotli(std::string(100'000, 'a') + "fin");
  const std::string cas[] = {
      "",
      complet.substr(0, complet.size() - 1),
      complet.substr(0, complet.size() / 2),
      std::string(64, '\xff'),
  };
  for (const auto& compresse : cas) {
    EXPECT_FALSE(decompresserBrotli(compresse)) << compresse.size() << " octets";
  }
}

}  // namespace
}  // namespace zivaro::compression
