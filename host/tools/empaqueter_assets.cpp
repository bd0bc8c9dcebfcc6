// Packs every file of the interface's dist/ folder into a C++ source holding the
// asset table: one Brotli-compressed array per file, keyed "/" + its relative path.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compression/brotli_encodeur.hpp"

namespace fs = std::filesystem;

namespace {

void ecrireTableau(std::ostringstream& out, const std::string& nom, const std::string& octets) {
  out << "const unsigned char " << nom << "[] = {";
  for (std::size_t k = 0; k < octets.size(); ++k) {
    if (k % 32 == 0) out << "\n";
    out << unsigned(static_cast<unsigned char>(octets[k])) << ',';
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: empaqueter_assets <dossier dist> <sortie.cpp>\n";
    return 2;
  }
  const fs::path racine = argv[1];
  std::vector<std::string> chemins;
  for (const auto& e : fs::recursive_directory_iterator(racine)) {
    if (e.is_regular_file()) chemins.push_back("/" + fs::relative(e.path(), racine).generic_string());
  }
  std::sort(chemins.begin(), chemins.end());
  if (std::find(chemins.begin(), chemins.end(), "/index.html") == chemins.end()) {
    std::cerr << "empaqueter_assets : " << racine << " ne contient pas index.html\n";
    return 1;
  }

  std::ostringstream out;
  out << "// Generated from the interface's dist/ folder; do not edit.\n"
         "#include \"assets/table_assets.hpp\"\n\nnamespace zivaro::assets {\nnamespace {\n";
  for (std::size_t i = 0; i < chemins.size(); ++i) {
    std::ifstream f(racine / chemins[i].substr(1), std::ios::binary);
    std::string brut((std::istreambuf_iterator<char>(f)), {});
    std::string comp;
    try {
      comp = zivaro::compression::compresserBrotli(brut);
    } catch (const std::runtime_error&) {
      std::cerr << "empaqueter_assets : compression impossible de " << chemins[i] << "\n";
      return 1;
    }
    ecrireTableau(out, "d" + std::to_string(i), comp);
  }
  out << "const Entree entrees[] = {\n";
  for (std::size_t i = 0; i < chemins.size(); ++i) {
    out << "  {\"" << chemins[i] << "\", d" << i << ", sizeof d" << i << "},\n";
  }
  out << "};\n}  // namespace\n\nconst TableAssets& tableAssets() {\n"
         "  static const TableAssets table{entrees};\n  return table;\n}\n\n}  // namespace zivaro::assets\n";

  // Leave the file untouched when nothing changed, so the build does not recompile it.
  const std::string texte = out.str();
  std::ifstream ancien(argv[2], std::ios::binary);
  if (ancien && std::string((std::istreambuf_iterator<char>(ancien)), {}) == texte) return 0;
  std::ofstream(argv[2], std::ios::binary) << texte;
  return 0;
}
