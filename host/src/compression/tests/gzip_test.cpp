/*
 * Checks that gzip compression at three levels round-trips exact bytes and produces a real gzip
 * member. It also checks that truncated, foreign or trailing-byte input is refused.
 */
#include "compression/gzip.hpp"

#include <string>

#include <gtest/gtest.h>

namespace zivaro::compression {
namespace {

TEST(Gzip, AllerRetourALOctetPres) {
  std::string binaire;
  for (int i = 0; i < 256; ++i) binaire += static_cast<char>(i);
  const std::string cas[] = {
      "", "{\"nom\":\"Devis n°1 — été\"}", binaire,
      std::string(300'000, 'z'),  // several passes through the decoder's buffer
  };
  for (const auto& brut : cas) {
    // These are the fastest level, zlib's default level and the smallest level.
    for (int niveau : {1, 6, 9}) {
      const std::string compresse = compresserGzip(brut, niveau);
      // At least 18 bytes: a 10-byte gzip header and an 8-byte trailer surround even empty data.
      ASSERT_GE(compresse.size(), 18u);
      EXPECT_EQ(compresse.substr(0, 2), "\x1f\x8b");  // the gzip magic, not a bare zlib stream
      auto retour = decompresserGzip(compresse);
      ASSERT_TRUE(retour) << brut.size() << " octets, niveau " << niveau;
      EXPECT_TRUE(*retour == brut) << brut.size() << " octets, niveau " << niveau;
    }
  }
}

TEST(Gzip, UnFluxIncompletEtrangerOuSuiviNeDonneRien) {
  const std::string complet = compresserGzip(std::string(100'000, 'a') + "fin", 6);
  const std::string cas[] = {
      "",
      complet.substr(0, complet.size() - 1),
      complet.substr(0, complet.size() / 2),
      std::string(64, '\xff'),
      complet + "x",
  };
  for (const auto& compresse : cas) {
    EXPECT_FALSE(decompresserGzip(compresse)) << compresse.size() << " octets";
  }
}

}  // namespace
}  // namespace zivaro::compression
