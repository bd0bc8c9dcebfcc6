#pragma once
#include <string>
#include <string_view>

namespace zivaro::lan {

// 32 bytes from the operating system's random source as 64 lower-case hex digits.
std::string nouveauJeton();

// Equality whose time depends only on the lengths, not on where the texts differ.
bool egauxTempsConstant(std::string_view a, std::string_view b);

}  // namespace zivaro::lan
