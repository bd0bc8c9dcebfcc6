#pragma once
#include <string>
#include <vector>

namespace zivaro::plateforme {

// The addresses of the machine's network interfaces, IPv4 and IPv6, as text (loopback
// included, without a zone). Empty when the system cannot list them.
std::vector<std::string> adressesDesInterfaces();

}  // namespace zivaro::plateforme
