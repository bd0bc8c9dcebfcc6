#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "asio_config.hpp"
#include "reponse_http.hpp"
#include "requete_http.hpp"

namespace zivaro::lan {

// The HTTP listener: one accept thread while running, one thread per connection, at most
// `connexionsMax` connections served at once (any beyond are closed at once).
class ServeurHttp {
 public:
  // Turns a complete request into its answer; runs on connection threads.
  using Traiteur = std::function<Reponse(Requete&)>;

  ServeurHttp(Traiteur traiteur, std::size_t connexionsMax);
  ~ServeurHttp();
  ServeurHttp(const ServeurHttp&) = delete;
  ServeurHttp& operator=(const ServeurHttp&) = delete;

  // Binds 0.0.0.0 on the first free port of the walk from `port` (ten ports, not past
  // 65534), else on a port the system chooses. Throws ErreurCommande with the French
  // message of the failing step. Returns the bound port.
  std::uint16_t ouvrir(std::uint16_t port);
  // Starts accepting on its own thread until `actif` is cleared.
  void lancer(const std::atomic<bool>& actif);
  // Waits for the accept thread to notice the cleared flag and close the listener.
  void attendreFinEcoute();

 private:
  void boucleAcceptation(const std::atomic<bool>& actif);
  void armerAcceptation(const std::atomic<bool>& actif);
  void confier(std::unique_ptr<asio::io_context> io, asio::ip::tcp::socket socket);
  void servir(asio::io_context& io, asio::ip::tcp::socket& socket);

  Traiteur traiteur_;
  const std::size_t connexionsMax_;
  asio::io_context io_;
  asio::ip::tcp::acceptor accepteur_;
  std::unique_ptr<asio::io_context> prochain_;  // context of the next accepted connection
  std::thread ecoute_;

  std::atomic<bool> fermeture_{false};  // set by the destructor: connections give up waiting
  std::mutex verrouConnexions_;
  std::condition_variable finConnexion_;
  std::size_t connexions_ = 0;
};

}  // namespace zivaro::lan
