#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "maison_test.hpp"

namespace zivaro::test {
namespace {
std::filesystem::path maison;
}

const std::filesystem::path& maisonTest() { return maison; }

}  // namespace zivaro::test

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // "é" is in the ANSI code page, "ŋ" and "中" are not: a path read through it breaks.
  const fs::path maison =
      fs::temp_directory_path() / (L"zivaro-maison-é-ŋ-中-" + std::to_wstring(GetCurrentProcessId()));
  std::error_code ec;
  fs::remove_all(maison, ec);
  fs::create_directories(maison / "AppData" / "Local");
  zivaro::test::maison = maison;
  _wputenv_s(L"USERPROFILE", maison.c_str());
  _wputenv_s(L"LOCALAPPDATA", (maison / "AppData" / "Local").c_str());

  ::testing::InitGoogleTest(&argc, argv);
  const int resultat = RUN_ALL_TESTS();
  fs::remove_all(maison, ec);
  return resultat;
}
