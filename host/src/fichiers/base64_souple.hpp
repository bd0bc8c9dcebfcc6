#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zivaro::fichiers {

// Standard-alphabet base64 as the page sends it: ASCII white space is dropped,
// reading stops at the first "=", and trailing bits that make no whole byte are
// dropped. Any other character gives no result.
std::optional<std::string> decoderBase64Souple(std::string_view texte);

}  // namespace zivaro::fichiers
