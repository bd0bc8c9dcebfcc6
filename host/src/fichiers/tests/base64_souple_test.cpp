/*
 * Pins the lenient base64 decoder's accepted forms to exact bytes and lists characters it must
 * refuse.
 */
#include "fichiers/base64_souple.hpp"

#include <gtest/gtest.h>

namespace zivaro::fichiers {
namespace {

TEST(DecoderBase64Souple, AccepteLesFormesQueLaPageEnvoie) {
  const struct {
    const char* entree;
    std::string attendu;
  } cas[] = {
      {"", ""},
      {"QQ==", "A"},
      {"QQ", "A"},  // padding optional
      {"QUI=", "AB"},
      {"QUJD", "ABC"},
      {"Q", ""},  // six bits make no byte
      {"QUJDRA", "ABCD"},
      {"QUJD\r\nREVG\r\n", "ABCDEF"},  // broken over lines
      {" Q U\tJ\fD ", "ABC"},
      {"QQ==garbage!!", "A"},  // nothing after "=" is read
      {"=QUJD", ""},
      {"+/+/", "\xfb\xff\xbf"},
      {"AP8A", std::string("\x00\xff\x00", 3)},
  };
  for (const auto& c : cas) {
    auto octets = decoderBase64Souple(c.entree);
    ASSERT_TRUE(octets) << c.entree;
    EXPECT_EQ(*octets, c.attendu) << c.entree;
  }
}

TEST(DecoderBase64Souple, RefuseLesAutresCaracteres) {
  // URL-safe "-" and "_", vertical tab, ".", a UTF-8 letter and a percent-encoded "=" must each be
  // refused.
  for (const char* entree : {"QU-D", "QU_D", "QUJD\v", "QUJD.", "Q\xc3\xa9", "QQ%3D"}) {
    EXPECT_FALSE(decoderBase64Souple(entree)) << entree;
  }
}

}  // namespace
}  // namespace zivaro::fichiers
