#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "transport/asio_config.hpp"

namespace zivaro::lan {

// The machine's own addresses, listed on first need and again whenever a Host names an
// address not among them (an interface that came up since). Thread-safe.
class AdressesMachine {
 public:
  using Lister = std::function<std::vector<std::string>()>;
  explicit AdressesMachine(Lister lister) : lister_(std::move(lister)) {}
  bool contient(const asio::ip::address& adresse);

 private:
  const Lister lister_;
  std::mutex verrou_;
  std::vector<asio::ip::address> adresses_;
};

// Whether the Host header `hote` names this server listening on `port`: "localhost", a
// loopback address or one of the machine's (IPv6 between brackets), with that port or
// none, ASCII case ignored. A page of another site whose name was made to point here
// (DNS rebinding) sends its own name and is refused, and so is a request without Host.
bool hoteAutorise(std::string_view hote, std::uint16_t port, AdressesMachine& adresses);

}  // namespace zivaro::lan
