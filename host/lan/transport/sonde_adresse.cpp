/*
 * Finds the machine's own IPv4 address on the LAN by asking the system which local address it
 * would use to reach each probe in turn. No probe is contacted.
 */
#include "transport/sonde_adresse.hpp"

#include "transport/asio_config.hpp"

namespace zivaro::lan {

std::vector<Sonde> sondesParDefaut() {
  // The list has seven probes: usual home-router and hotspot gateways, the first host of each
  // private range, and one public address, so that a default route alone still yields an answer.
  return {{"192.168.1.1", 80}, {"192.168.0.1", 80}, {"192.168.137.1", 80}, {"192.168.43.1", 80},
          {"10.0.0.1", 80},    {"172.16.0.1", 80},  {"8.8.8.8", 80}};
}

std::string adresseLocale(const std::vector<Sonde>& sondes) {
  asio::io_context io;
  for (const auto& sonde : sondes) {
    asio::error_code ec;
    const auto cible = asio::ip::make_address_v4(sonde.adresse, ec);
    if (ec) continue;
    asio::ip::udp::socket socket(io);
    socket.open(asio::ip::udp::v4(), ec);
    // Port 0 lets the system pick the port. A UDP connect only records the peer, which makes the
    // kernel choose the outgoing interface that local_endpoint then reports.
    if (!ec) socket.bind({asio::ip::address_v4::any(), 0}, ec);
    if (!ec) socket.connect({cible, sonde.port}, ec);
    if (ec) continue;
    const auto locale = socket.local_endpoint(ec);
    if (ec || !locale.address().is_v4()) continue;
    const auto v4 = locale.address().to_v4();
    const auto octets = v4.to_bytes();
    if (octets[0] == 127 || v4.is_unspecified() || (octets[0] == 169 && octets[1] == 254)) continue;
    return v4.to_string();
  }
  // This is the same value as EtatWifi::ip's default.
  return "127.0.0.1";
}

}  // namespace zivaro::lan
