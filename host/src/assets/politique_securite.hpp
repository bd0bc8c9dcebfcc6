#pragma once
#include <string_view>

namespace zivaro::assets {

// The asset origin. Storage (IndexedDB, localStorage) is keyed on scheme + host:
// never rename either once users have data.
inline constexpr std::string_view schemaAssets = "zivaro";
inline constexpr std::string_view hoteAssets = "orbelle";
inline constexpr std::string_view origineAssets = "zivaro://orbelle";

// Sent with every file served from the asset table; index.html declares the same
// policy in a meta element, and a resource must satisfy both. Scripts come only from
// the asset table (no inline script, no eval), so an injected fragment of HTML runs
// nothing. The page embeds no object, sets no base, submits no form, and its only
// frame is the blank print frame of plain browsers, which no frame source governs.
// It connects only to its own origin: the host's commands travel through the bridge.
inline constexpr std::string_view politiqueHote =
    "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
    "script-src 'self'; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self'; "
    "frame-src 'none'; "
    "child-src 'none'; "
    "object-src 'none'; "
    "base-uri 'none'; "
    "form-action 'none'";

}  // namespace zivaro::assets
