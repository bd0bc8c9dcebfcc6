#pragma once
#include <string>
#include <string_view>
#include <system_error>

namespace zivaro::plateforme {

// Windows speaks UTF-16; the host speaks UTF-8. Unpaired surrogates become U+FFFD.
std::wstring versLarge(std::string_view utf8);
std::string versUtf8(std::wstring_view large);

// GetLastError codes whose messages come out in UTF-8 (the system's language), where
// std::system_category would give the ANSI code page's bytes.
const std::error_category& categorieWindows();
[[noreturn]] void echecWindows(const char* operation);
[[noreturn]] void echecWindows(unsigned long code, const char* operation);

}  // namespace zivaro::plateforme
