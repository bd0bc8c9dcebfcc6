#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zivaro::fichiers {

// Makes a folder or file name safe: only ASCII letters, digits, space, "_", "-" and
// "." survive (anything else becomes "_"), trimmed, without leading or trailing dots;
// an empty result or one still holding ".." gives `defaut`.
std::string nettoyerNomFichier(std::string_view texte, std::string_view defaut);

}  // namespace zivaro::fichiers

namespace zivaro::fichiers {

// Why Windows would not give a file or folder of that name, on every platform alike (a
// saved document or folder may be copied there): a device name (CON, PRN, AUX, NUL,
// COM0–COM9, LPT0–LPT9, any case, with or without an extension) would reach the device,
// and a trailing dot or space would be dropped silently. A French reason, or nothing.
std::optional<std::string> nomRefuseParWindows(std::string_view nom);

}  // namespace zivaro::fichiers
