#pragma once
#include <filesystem>

namespace zivaro::test {

// The temporary home the whole test program runs in. Linux: HOME, with XDG_CONFIG_HOME
// and XDG_DATA_HOME inside it, set before GLib reads them. Windows: USERPROFILE and
// LOCALAPPDATA, under a name outside the ANSI code page.
const std::filesystem::path& maisonTest();

}  // namespace zivaro::test
