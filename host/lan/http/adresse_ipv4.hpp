#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zivaro::lan {

// An IPv4 address written the one canonical way: four decimal numbers 0–255 joined by
// dots, without sign, space or leading zero. Our own reader, so that every platform
// refuses the same texts: the system parsers of some accept "127.1", "0x7f.1",
// "2130706433" or "0177.0.0.1" (octal), each naming an address the text does not show.
std::optional<std::array<std::uint8_t, 4>> lireIpv4(std::string_view texte);

}  // namespace zivaro::lan
