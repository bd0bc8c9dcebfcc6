/*
 * Test main that makes a fresh temporary home, points HOME and the XDG config and data variables
 * into it, and writes a user-dirs.dirs there. It then runs all tests and removes the home.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
  std::string modele = (fs::temp_directory_path() / "zivaro-maison-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and creates the folder. On failure the program exits with
  // 2 before any test runs.
  if (!mkdtemp(modele.data())) return 2;
  const fs::path maison = modele;
  zivaro::test::maison = maison;
  fs::create_directories(maison / ".config");
  fs::create_directories(maison / ".local" / "share");
  // Set before any test runs, so code that reads these variables sees the test home.
  setenv("HOME", maison.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (maison / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (maison / ".local" / "share").c_str(), 1);
  // What xdg-user-dirs writes, with a name that has a space and an accent.
  std::ofstream(maison / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Mes documents é\"\n";

  ::testing::InitGoogleTest(&argc, argv);
  const int resultat = RUN_ALL_TESTS();
  std::error_code ec;
  // A removal error is ignored, so the tests' result is still what the program returns.
  fs::remove_all(maison, ec);
  return resultat;
}
