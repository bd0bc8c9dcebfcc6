#pragma once
#include <array>
#include <string_view>

namespace zivaro::fichiers::configuration {

// The only addresses ouvrir_url_externe hands to the system: each is a lower-case
// https scheme, a host and a final "/", compared byte for byte. The interface keeps
// the same WhatsApp prefix in interface/hote/configuration.ts.
inline constexpr std::string_view prefixeWhatsApp = "https://wa.me/";
inline constexpr std::string_view prefixeSiteZivaro = "https://zivaro.africa/";
inline constexpr std::string_view prefixeSiteZivaroWww = "https://www.zivaro.africa/";

inline constexpr std::array<std::string_view, 3> prefixesAutorises = {prefixeWhatsApp, prefixeSiteZivaro,
                                                                      prefixeSiteZivaroWww};

}  // namespace zivaro::fichiers::configuration
