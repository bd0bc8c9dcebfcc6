#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zivaro::compression {

// Nothing when the bytes are not one complete Brotli stream.
std::optional<std::string> decompresserBrotli(std::string_view compresse);

}  // namespace zivaro::compression
