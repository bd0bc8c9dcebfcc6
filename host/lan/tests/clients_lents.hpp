#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "banc_lan.hpp"
#include "transport/asio_config.hpp"

namespace zivaro::lan::test {

// A connection to 127.0.0.1:port whose source address is `source` (any of 127.0.0.0/8).
asio::ip::tcp::socket connecterDepuis(asio::io_context& io, const std::string& source, std::uint16_t port);

// `envoyer` and `requete` from another loopback address.
ReponseBrute envoyerDepuis(const std::string& source, std::uint16_t port, const std::string& octets);
ReponseBrute requeteDepuis(const std::string& source, std::uint16_t port, const std::string& methode,
                           const std::string& cible, const std::string& corps = {});

// Whether the server has closed the connection (end of stream or reset) without sending
// anything; gives the server up to `essais` × 10 ms to do it.
bool fermeeSansReponse(asio::ip::tcp::socket& socket, int essais);

// Peers that open `nombre` connections from 127.0.0.2, 127.0.0.3 … (`adresses` of them in
// turn), send `debut`, then one byte of `goutte` every 50 ms for as long as the server
// keeps the connection; each connection the server closes is opened again.
class ClientsLents {
 public:
  ClientsLents(std::uint16_t port, std::string debut, char goutte, int nombre, int adresses);
  ~ClientsLents();
  // Connections opened so far, reopenings included.
  int ouvertes() const { return ouvertes_.load(); }

 private:
  void boucle(std::uint16_t port, int nombre, int adresses);

  const std::string debut_;
  const char goutte_;
  std::atomic<int> ouvertes_{0};
  std::atomic<bool> fin_{false};
  std::thread fil_;
};

}  // namespace zivaro::lan::test
