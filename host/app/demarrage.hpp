#pragma once
#include <span>
#include <string>

namespace zivaro {

// The program's start, the same on every platform once its entry has the arguments
// (after the program's name) in UTF-8: options, command table, then the window or the
// stdio bridge. Returns the exit status.
int demarrer(std::span<const std::string> arguments);

}  // namespace zivaro
