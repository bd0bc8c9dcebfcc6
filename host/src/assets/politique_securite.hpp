#pragma once
#include <string_view>

namespace zivaro::assets {

// The asset origin. Storage (IndexedDB, localStorage) is keyed on scheme + host:
// never rename either once users have data.
inline constexpr std::string_view schemaAssets = "zivaro";
inline constexpr std::string_view hoteAssets = "orbelle";
inline constexpr std::string_view origineAssets = "zivaro://orbelle";

// Sent with every file served from the asset table; index.html declares the page
// policy. The maker's origins are those of fichiers/configuration.hpp. The bridge's
// channel (ipc: and its loopback origins) and the asset origin's http and https forms
// are listed so both policies read alike on every platform the host targets.
inline constexpr std::string_view politiqueHote =
    "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self' https://zivaro.africa https://www.zivaro.africa "
    "ipc: http://ipc.localhost https://ipc.localhost "
    "zivaro://orbelle http://orbelle.localhost https://orbelle.localhost "
    "http://127.0.0.1:* http://localhost:*";

}  // namespace zivaro::assets
