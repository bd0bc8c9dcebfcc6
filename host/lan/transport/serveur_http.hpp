#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "http/limites.hpp"
#include "http/reponse_http.hpp"
#include "http/requete_http.hpp"
#include "temps/horloge.hpp"
#include "transport/asio_config.hpp"
#include "transport/hote_requete.hpp"
#include "transport/registre_connexions.hpp"

namespace zivaro::lan {

// The HTTP listener. Connections are served asynchronously by a small fixed pool of
// threads, within the bounds of `LimitesConnexions` (see RegistreConnexions), so that a
// flood of connections can exhaust neither threads nor memory. Their deadlines are read
// on `horloge`. A request whose Host does not name this server (hoteAutorise) is
// answered 421 without reaching the traiteur.
class ServeurHttp {
 public:
  // Turns a complete request into its answer; runs on a pool thread.
  using Traiteur = std::function<Reponse(Requete&)>;

  ServeurHttp(Traiteur traiteur, LimitesConnexions limites, Horloge horloge);
  ~ServeurHttp();
  ServeurHttp(const ServeurHttp&) = delete;
  ServeurHttp& operator=(const ServeurHttp&) = delete;

  // Binds 0.0.0.0 on the first free port of the walk from `port` (ten ports, not past
  // 65534), else on a port the system chooses. Throws ErreurLan with the French message
  // of the failing step. Returns the bound port.
  std::uint16_t ouvrir(std::uint16_t port);
  // Accepts on the bound port until `fermer`.
  void lancer();
  // Closes the listener (the closing is posted to the listener's handlers) and returns
  // once it is closed. Connections being answered go on.
  void fermer();
  // Looks at every connection's deadline again: for a clock moved by hand (tests), whose
  // jumps no timer can foresee.
  void reveiller();

 private:
  class Connexion;
  void accepter();
  void admettre(asio::ip::tcp::socket socket);
  bool finirLecture(RegistreConnexions::Id id);
  void finirReponse(RegistreConnexions::Id id);
  void oublier(RegistreConnexions::Id id);
  void fermerEcoute();

  Traiteur traiteur_;
  const DelaisConnexion delais_;
  const Horloge horloge_;
  std::atomic<std::uint16_t> port_{0};  // bound by the last `ouvrir`
  AdressesMachine adresses_;

  // Declared before the context: connections still queued in it are destroyed with it
  // and forget themselves here.
  std::mutex verrouConnexions_;
  RegistreConnexions registre_;
  std::unordered_map<RegistreConnexions::Id, std::weak_ptr<Connexion>> connexions_;

  std::mutex verrouEcoute_;
  std::condition_variable ecouteFermee_;
  bool ecoute_ = false;

  asio::io_context io_;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> travail_;
  // The listener's handlers run one at a time; each connection has a strand of its own.
  asio::strand<asio::io_context::executor_type> brin_;
  asio::ip::tcp::acceptor accepteur_;
  std::vector<std::thread> pool_;
};

}  // namespace zivaro::lan
