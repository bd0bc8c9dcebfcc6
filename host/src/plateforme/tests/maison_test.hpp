#pragma once
#include <filesystem>

namespace zivaro::test {

// The temporary HOME the whole test program runs in; XDG_CONFIG_HOME and
// XDG_DATA_HOME point inside it, set before GLib reads them.
const std::filesystem::path& maisonTest();

}  // namespace zivaro::test
