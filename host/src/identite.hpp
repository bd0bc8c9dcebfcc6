/*
 * Compile-time identity constants; the package identifier also names the per-user data folder used
 * by the window code.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace zivaro::identite {

inline constexpr std::string_view nom = "ZIVARO Orbelle Pro";
inline constexpr std::string_view version = "1.0.1";
inline constexpr std::string_view identifiantPaquet = "com.zivaro.orbelle";
inline constexpr std::string_view documentEntree = "index.html";
inline constexpr std::uint16_t portWifiParDefaut = 47820;

}  // namespace zivaro::identite
