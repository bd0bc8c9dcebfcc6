#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zivaro::lan {

// Milliseconds since 1970-01-01 UTC; injectable so that tests control time.
using Horloge = std::function<std::uint64_t()>;

// The system clock, 0 before 1970.
std::uint64_t maintenantSysteme();

// "2026-12-13T01:45:10.123Z"
std::string isoUtc(std::uint64_t ms);

}  // namespace zivaro::lan
