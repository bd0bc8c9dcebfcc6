#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zivaro::lan {

// Where a device's copy stands: "<instance>.<revision>", handed out with every snapshot
// answer and sent back as `depuis` to read only what changed since. The instance is the
// process's: a cursor of an earlier run names revisions whose changes are not known.
std::string texteCurseur(std::string_view instance, std::uint64_t revision);

// The revision of a cursor of `instance`: decimal digits after the last ".", within 64
// bits; none for any other text.
std::optional<std::uint64_t> revisionDuCurseur(std::string_view curseur, std::string_view instance);

}  // namespace zivaro::lan
