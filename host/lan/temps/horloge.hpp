#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zivaro::lan {

// Milliseconds read from a clock; injectable so that tests control time.
using Horloge = std::function<std::uint64_t()>;

// The system clock: milliseconds since 1970-01-01 UTC, 0 before 1970. Dates of sessions,
// invitations and records, and the sign-in throttles, go by it.
std::uint64_t maintenantSysteme();

// Milliseconds of a clock that only moves forward, from an arbitrary origin: connection
// deadlines go by it, so that setting the system time neither cuts nor stretches them.
std::uint64_t maintenantMonotone();

// "2026-12-13T01:45:10.123Z"
std::string isoUtc(std::uint64_t ms);

}  // namespace zivaro::lan
