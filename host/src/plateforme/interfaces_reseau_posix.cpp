/*
 * Lists, as text, each IPv4 and IPv6 address that getifaddrs reports. Entries with no address or
 * of another family are skipped, and a failed call gives an empty list.
 */
#include "plateforme/interfaces_reseau.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace zivaro::plateforme {

std::vector<std::string> adressesDesInterfaces() {
  std::vector<std::string> adresses;
  ifaddrs* liste = nullptr;
  if (getifaddrs(&liste) != 0) return adresses;
  for (const ifaddrs* i = liste; i; i = i->ifa_next) {
    // Some interfaces carry no address, and reading sa_family would dereference null.
    if (!i->ifa_addr) continue;
    char texte[INET6_ADDRSTRLEN];
    const void* octets = nullptr;
    const int famille = i->ifa_addr->sa_family;
    if (famille == AF_INET) {
      octets = &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr;
    } else if (famille == AF_INET6) {
      octets = &reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr;
    }
    // INET6_ADDRSTRLEN holds the text of either family.
    if (octets && inet_ntop(famille, octets, texte, sizeof texte)) adresses.emplace_back(texte);
  }
  freeifaddrs(liste);
  return adresses;
}

}  // namespace zivaro::plateforme
