/*
 * Entry point: hands the arguments, program name excluded, to zivaro::demarrer.
 */
#include <string>
#include <vector>

#include "demarrage.hpp"

int main(int argc, char** argv) {
  // When argc is 0 the range is empty rather than starting past the end.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return zivaro::demarrer(arguments);
}
