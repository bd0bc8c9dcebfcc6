#pragma once
#include <stdexcept>

namespace zivaro::lan {

// A LAN command's failure; its text is the French message the page shows unchanged.
struct ErreurLan : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace zivaro::lan
