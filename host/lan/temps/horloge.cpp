/*
 * Reads the wall and monotonic clocks in milliseconds and formats a wall-clock millisecond count
 * as ISO-8601 UTC text.
 */
#include "temps/horloge.hpp"

#include <chrono>
#include <cstdio>

namespace zivaro::lan {

std::uint64_t maintenantSysteme() {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // A clock set before 1970 yields 0 rather than a wrapped huge value.
  return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

std::uint64_t maintenantMonotone() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

std::string isoUtc(std::uint64_t ms) {
  using namespace std::chrono;
  // Example: 90061001 ms is day 1 (1970-01-02) with 3661001 ms into it, which gives
  // "1970-01-02T01:01:01.001Z".
  const sys_days jour{days{static_cast<std::int64_t>(ms / 86400000)}};
  const year_month_day date{jour};
  const std::uint64_t dansJour = ms % 86400000;
  // A four-digit year fills 24 characters. snprintf truncates rather than write past the 32-byte
  // buffer.
  char texte[32];
  std::snprintf(texte, sizeof texte, "%04d-%02u-%02uT%02u:%02u:%02u.%03uZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<unsigned>(dansJour / 3600000), static_cast<unsigned>(dansJour / 60000 % 60),
                static_cast<unsigned>(dansJour / 1000 % 60), static_cast<unsigned>(dansJour % 1000));
  return texte;
}

}  // namespace zivaro::lan
