#pragma once
#include <string_view>

namespace zivaro::assets {

// The asset origin. Storage (IndexedDB, localStorage) is keyed on scheme + host:
// never rename either once users have data.
inline constexpr std::string_view schemaAssets = "zivaro";
inline constexpr std::string_view hoteAssets = "orbelle";
inline constexpr std::string_view origineAssets = "zivaro://orbelle";

// Sent with every file served from the asset table. The bridge's own channel entries
// (ipc: and its loopback origins) are kept so the page policy and this one agree.
inline constexpr std::string_view politiqueHote =
    "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self' https://zivaro.africa https://www.zivaro.africa "
    "ipc: http://ipc.localhost https://ipc.localhost "
    "zivaro://orbelle http://orbelle.localhost https://orbelle.localhost "
    "http://127.0.0.1:* http://localhost:*";

}  // namespace zivaro::assets
