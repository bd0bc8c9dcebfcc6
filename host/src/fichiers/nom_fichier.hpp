#pragma once
#include <string>
#include <string_view>

namespace zivaro::fichiers {

// Makes a folder or file name safe: only ASCII letters, digits, space, "_", "-" and
// "." survive (anything else becomes "_"), trimmed, without leading or trailing dots;
// an empty result or one still holding ".." gives `defaut`.
std::string nettoyerNomFichier(std::string_view texte, std::string_view defaut);

}  // namespace zivaro::fichiers
