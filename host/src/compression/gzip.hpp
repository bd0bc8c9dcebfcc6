#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zivaro::compression {

// One gzip member (RFC 1952), what every HTTP client decodes for `Content-Encoding: gzip`.
// `niveau` is zlib's 1 (fastest) to 9 (smallest). Throws std::runtime_error if zlib fails.
std::string compresserGzip(std::string_view brut, int niveau);

// Nothing when the bytes are not one complete gzip member.
std::optional<std::string> decompresserGzip(std::string_view compresse);

}  // namespace zivaro::compression
