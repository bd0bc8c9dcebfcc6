/*
 * Test helpers that reach the server from chosen loopback source addresses, so per-address
 * behaviour can be exercised, and a background crowd of slow peers. envoyerDepuis and
 * requeteDepuis build on connecterDepuis and read until the server ends the stream. ClientsLents
 * runs boucle on its own thread until the destructor raises fin_. Each round polls every slot,
 * sends one byte into connections still held and reopens those the server let go.
 */
#include "clients_lents.hpp"

#include <array>
#include <chrono>
#include <optional>
#include <vector>

namespace zivaro::lan::test {

using asio::ip::tcp;
using namespace std::chrono_literals;

tcp::socket connecterDepuis(asio::io_context& io, const std::string& source, std::uint16_t port) {
  tcp::socket socket(io);
  socket.open(tcp::v4());
  // Port 0 lets the system pick the source port, and binding before connect fixes the source
  // address.
  socket.bind({asio::ip::make_address_v4(source), 0});
  socket.connect({asio::ip::address_v4::loopback(), port});
  return socket;
}

ReponseBrute envoyerDepuis(const std::string& source, std::uint16_t port, const std::string& octets) {
  asio::io_context io;
  tcp::socket socket = connecterDepuis(io, source, port);
  asio::error_code ec;
  asio::write(socket, asio::buffer(octets), ec);
  ReponseBrute r;
  std::array<char, 8192> tampon;
  while (true) {
    const std::size_t n = socket.read_some(asio::buffer(tampon), ec);
    if (ec) break;
    r.texte.append(tampon.data(), n);
  }
  const auto fin = r.texte.find("\r\n\r\n");
  if (fin != std::string::npos) {
    r.entete = r.texte.substr(0, fin + 4);
    r.corps = r.texte.substr(fin + 4);
    // Characters 9 to 11 of the status line are the code: "HTTP/1.1 429 Too …" gives 429.
    r.code = std::stoi(r.texte.substr(9, 3));
  }
  return r;
}

ReponseBrute requeteDepuis(const std::string& source, std::uint16_t port, const std::string& methode,
                           const std::string& cible, const std::string& corps) {
  std::string octets = methode + " " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!corps.empty()) {
    octets += "Content-Type: application/json\r\nContent-Length: " + std::to_string(corps.size()) + "\r\n";
  }
  return envoyerDepuis(source, port, octets + "\r\n" + corps);
}

bool fermeeSansReponse(tcp::socket& socket, int essais) {
  socket.non_blocking(true);
  std::array<char, 256> tampon;
  for (int i = 0; i < essais; ++i) {
    asio::error_code ec;
    const std::size_t n = socket.read_some(asio::buffer(tampon), ec);
    if (ec == asio::error::would_block) {
      std::this_thread::sleep_for(10ms);
      continue;
    }
    // Receiving data gives false; only an error with nothing read (end of stream or reset) counts
    // as closed.
    return ec && n == 0;
  }
  return false;
}

// fil_ is declared after debut_ and goutte_, so both are set before the thread starts reading
// them.
ClientsLents::ClientsLents(std::uint16_t port, std::string debut, char goutte, int nombre, int adresses)
    : debut_(std::move(debut)), goutte_(goutte), fil_([=, this] { boucle(port, nombre, adresses); }) {}

ClientsLents::~ClientsLents() {
  // boucle checks fin_ once per round, so joining can take a full round plus its 50 ms pause.
  fin_ = true;
  fil_.join();
}

void ClientsLents::boucle(std::uint16_t port, int nombre, int adresses) {
  asio::io_context io;
  std::vector<std::optional<tcp::socket>> sockets(nombre);
  std::array<char, 4096> tampon;
  while (!fin_.load()) {
    for (int i = 0; i < nombre; ++i) {
      auto& s = sockets[i];
      asio::error_code ec;
      if (s) {
        // Whatever the server sent (an answer, the end of the stream) means it let go.
        s->read_some(asio::buffer(tampon), ec);
        if (ec == asio::error::would_block) {
          ec = {};
          s->write_some(asio::buffer(&goutte_, 1), ec);
          if (!ec || ec == asio::error::would_block) continue;
        }
        s.reset();
        continue;  // opened again at the next round
      }
      try {
        // Slot i connects from 127.0.0.(2 + i % adresses): with adresses 3, slots 0 to 5 use .2,
        // .3, .4, .2, .3, .4. A failed connect or write leaves the slot empty until the next
        // round.
        s.emplace(connecterDepuis(io, "127.0.0." + std::to_string(2 + i % adresses), port));
        asio::write(*s, asio::buffer(debut_), ec);
        s->non_blocking(true);
        ++ouvertes_;
      } catch (const std::system_error&) {
        s.reset();
      }
    }
    std::this_thread::sleep_for(50ms);
  }
}

}  // namespace zivaro::lan::test
