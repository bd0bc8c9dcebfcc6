#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zivaro::compression {

// At Brotli's best quality: the asset table is packed once and read many times.
// Throws std::runtime_error if the encoder fails.
std::string compresserBrotli(std::string_view brut);

// Nothing when the bytes are not one complete Brotli stream.
std::optional<std::string> decompresserBrotli(std::string_view compresse);

}  // namespace zivaro::compression
