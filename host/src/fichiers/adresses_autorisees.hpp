#pragma once
#include <string_view>

namespace zivaro::fichiers {

// True when the address begins, byte for byte, with one of the allowed prefixes.
bool adresseAutorisee(std::string_view adresse);

}  // namespace zivaro::fichiers
