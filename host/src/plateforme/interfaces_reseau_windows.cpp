/*
 * Lists, as text, the unicast IPv4 and IPv6 addresses of every adapter that GetAdaptersAddresses
 * returns, skipping anycast, multicast and DNS server entries. The buffer starts at 16 KiB and is
 * regrown when the call reports overflow. Any other failure gives an empty list.
 */
#include <winsock2.h>

#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <memory>

#include "plateforme/interfaces_reseau.hpp"

namespace zivaro::plateforme {

std::vector<std::string> adressesDesInterfaces() {
  std::vector<std::string> adresses;
  const ULONG options = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
  ULONG taille = 16 * 1024;
  std::unique_ptr<unsigned char[]> tampon;
  ULONG code = ERROR_BUFFER_OVERFLOW;
  // The list can grow between the two calls: ask again with the size it says.
  for (int essai = 0; essai < 3 && code == ERROR_BUFFER_OVERFLOW; ++essai) {
    tampon = std::make_unique<unsigned char[]>(taille);
    code = GetAdaptersAddresses(AF_UNSPEC, options, nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(tampon.get()),
                                &taille);
  }
  if (code != NO_ERROR) return adresses;
  // The adapters and their addresses are linked lists inside tampon, so tampon must outlive both
  // loops.
  for (auto* carte = reinterpret_cast<const IP_ADAPTER_ADDRESSES*>(tampon.get()); carte; carte = carte->Next) {
    for (auto* u = carte->FirstUnicastAddress; u; u = u->Next) {
      const sockaddr* sa = u->Address.lpSockaddr;
      char texte[INET6_ADDRSTRLEN];
      const void* octets = nullptr;
      if (sa->sa_family == AF_INET) {
        octets = &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr;
      } else if (sa->sa_family == AF_INET6) {
        octets = &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr;
      }
      if (octets && inet_ntop(sa->sa_family, octets, texte, sizeof texte)) adresses.emplace_back(texte);
    }
  }
  return adresses;
}

}  // namespace zivaro::plateforme
