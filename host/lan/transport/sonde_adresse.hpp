#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zivaro::lan {

struct Sonde {
  std::string adresse;  // dotted IPv4
  std::uint16_t port;
};

// Router and public addresses whose route reveals the machine's LAN address.
std::vector<Sonde> sondesParDefaut();

// For each probe in order, "connects" a UDP socket (no packet leaves) and reads its local
// address; the first one that is IPv4, not 127.x, not 0.0.0.0 and not link-local wins.
// "127.0.0.1" when none qualifies.
std::string adresseLocale(const std::vector<Sonde>& sondes);

}  // namespace zivaro::lan
