#pragma once
#include <windows.h>

namespace zivaro::test {

// Wine keeps a file's DACL only where the Unix file system stores extended attributes;
// elsewhere it answers one derived from the Unix mode it set from the DACL given.
inline bool sousWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

}  // namespace zivaro::test
