#include <winsock2.h>

#include <ws2tcpip.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "plateforme/interfaces_reseau.hpp"

namespace zivaro::plateforme {
namespace {

// Every address is one the system would parse back, and loopback is among them.
TEST(InterfacesReseauWindows, AdressesLisiblesBoucleComprise) {
  const auto adresses = adressesDesInterfaces();
  EXPECT_NE(std::find(adresses.begin(), adresses.end(), "127.0.0.1"), adresses.end());
  for (const auto& a : adresses) {
    unsigned char octets[16];
    const int famille = a.find(':') == std::string::npos ? AF_INET : AF_INET6;
    EXPECT_EQ(inet_pton(famille, a.c_str(), octets), 1) << a;
  }
}

}  // namespace
}  // namespace zivaro::plateforme
