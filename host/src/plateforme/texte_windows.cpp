/*
 * Converts text between the host's UTF-8 and the UTF-16 that Windows uses, and turns Windows error
 * codes into std::system_error exceptions. Each conversion makes a first API call that writes
 * nothing, only to learn the output length, then a second call that fills a string of that size.
 * The error category formats a code's system message as UTF-16, trims it and passes it through
 * versUtf8, so both echecWindows overloads throw errors whose text is UTF-8.
 */
#include <windows.h>

#include "plateforme/texte_windows.hpp"

namespace zivaro::plateforme {
namespace {

class CategorieWindows final : public std::error_category {
 public:
  const char* name() const noexcept override { return "windows"; }
  std::string message(int code) const override {
    wchar_t* texte = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address
    // through the pointer-to-pointer cast; n counts UTF-16 units, and the buffer is released with
    // LocalFree once converted.
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&texte), 0, nullptr);
    // When the system has no message for the code, the fallback names the code as an unsigned
    // number.
    if (n == 0) return "erreur Windows " + std::to_string(static_cast<unsigned long>(code));
    std::wstring_view vue(texte, n);
    // Trailing CR, LF, spaces and periods are stripped so the message can sit inside a longer
    // sentence.
    while (!vue.empty() && (vue.back() == L'\r' || vue.back() == L'\n' || vue.back() == L' ' || vue.back() == L'.')) {
      vue.remove_suffix(1);
    }
    std::string message = versUtf8(vue);
    LocalFree(texte);
    return message;
  }
};

}  // namespace

std::wstring versLarge(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring large(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), large.data(), n);
  return large;
}

std::string versUtf8(std::wstring_view large) {
  if (large.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, large.data(), static_cast<int>(large.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, large.data(), static_cast<int>(large.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

const std::error_category& categorieWindows() {
  // A single function-local static instance, so errors built from it compare equal by category.
  static const CategorieWindows categorie;
  return categorie;
}

void echecWindows(unsigned long code, const char* operation) {
  throw std::system_error(static_cast<int>(code), categorieWindows(), operation);
}

// Reads GetLastError at once, so it must be called right after the failing call, before anything
// else can reset the code.
void echecWindows(const char* operation) { echecWindows(GetLastError(), operation); }

}  // namespace zivaro::plateforme
