#pragma once
#include <string>
#include <string_view>

namespace zivaro::compression {

// At Brotli's best quality: the asset table is packed once and read many times.
// Throws std::runtime_error if the encoder fails. Kept apart from the decoder so the
// program, which only reads its table, does not carry the encoder.
std::string compresserBrotli(std::string_view brut);

}  // namespace zivaro::compression
