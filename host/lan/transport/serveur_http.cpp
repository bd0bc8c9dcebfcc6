/*
 * Owns the io_context and its thread pool. `ouvrir` binds and `lancer` starts accepting on the
 * strand `brin_`, giving each accepted socket a strand of its own. Admission, eviction and
 * forgetting all go through `registre_` and the weak_ptr map under `verrouConnexions_`, called
 * back by the connections. `fermer` waits on `ecouteFermee_` until the close posted to `brin_` has
 * run.
 */
#include "transport/serveur_http.hpp"

// The listener: binding, accepting, admitting within the connection bounds. Each
// connection's own work is in connexion_http.cpp.

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "plateforme/interfaces_reseau.hpp"
#include "transport/connexion_http.hpp"
#include "transport/erreur_lan.hpp"

namespace zivaro::lan {
namespace {

using asio::ip::tcp;
constexpr std::size_t threadsPool = 4;

}  // namespace

ServeurHttp::ServeurHttp(Traiteur traiteur, LimitesConnexions limites, Horloge horloge)
    : traiteur_(std::move(traiteur)),
      delais_(limites.delais),
      horloge_(std::move(horloge)),
      adresses_(plateforme::adressesDesInterfaces),
      registre_(limites.maximum, limites.parAdresse),
      brin_(asio::make_strand(io_)),
      accepteur_(brin_) {}

ServeurHttp::~ServeurHttp() {
  // Dropping the guard lets `run` return once work runs out; `stop` ends it at once.
  travail_.reset();
  io_.stop();  // connections still open are dropped with the context
  for (auto& t : pool_) t.join();
}

std::uint16_t ServeurHttp::ouvrir(std::uint16_t port) {
  const auto lier = [&](std::uint16_t p, asio::error_code& ec) {
    accepteur_.close(ec);
    accepteur_.open(tcp::v4(), ec);
#ifndef _WIN32
    // Lets a restart reuse a port left in TIME_WAIT; on Windows the option would let us
    // take a port another program listens on.
    if (!ec) accepteur_.set_option(tcp::acceptor::reuse_address(true), ec);
#endif
    if (!ec) accepteur_.bind({asio::ip::address_v4::any(), p}, ec);
    if (!ec) accepteur_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
      asio::error_code ignore;
      accepteur_.close(ignore);
    }
    return !ec;
  };

  const unsigned premier = port;
  // Port 8080 tries 8080 to 8089; port 65530 tries 65530 to 65534.
  const unsigned dernier = premier + 10 > 65535 ? 65534 : premier + 9;
  bool lie = false;
  asio::error_code ec;
  for (unsigned p = premier; p <= dernier && !lie; ++p) lie = lier(static_cast<std::uint16_t>(p), ec);
  // Port 0 lets the system choose; `ec` holds the last attempt's error.
  if (!lie && !lier(0, ec)) throw ErreurLan("Impossible d'ouvrir le port Wi-Fi local : " + ec.message());

  const auto locale = accepteur_.local_endpoint(ec);
  if (ec) {
    asio::error_code ignore;
    accepteur_.close(ignore);
    throw ErreurLan("Adresse locale indisponible : " + ec.message());
  }
  accepteur_.non_blocking(true, ec);
  if (ec) {
    asio::error_code ignore;
    accepteur_.close(ignore);
    throw ErreurLan("Configuration socket impossible : " + ec.message());
  }
  // Atomic: pool threads read it in `hoteAutorise`.
  port_ = locale.port();
  return locale.port();
}

void ServeurHttp::lancer() {
  {
    std::lock_guard verrou(verrouEcoute_);
    ecoute_ = true;
  }
  // Threads start once; a `lancer` after `fermer` reuses them.
  if (pool_.empty()) {
    travail_.emplace(io_.get_executor());
    for (std::size_t i = 0; i < threadsPool; ++i) pool_.emplace_back([this] { io_.run(); });
  }
  asio::post(brin_, [this] { accepter(); });
}

void ServeurHttp::fermer() {
  std::unique_lock verrou(verrouEcoute_);
  if (!ecoute_) return;
  asio::post(brin_, [this] { fermerEcoute(); });
  // `ecoute_` being true means `lancer` started the pool, so the posted close will run and signal.
  ecouteFermee_.wait(verrou, [&] { return !ecoute_; });
}

void ServeurHttp::fermerEcoute() {
  asio::error_code ignore;
  // The pending accept then completes with `operation_aborted` and stops the chain.
  accepteur_.close(ignore);
  std::lock_guard verrou(verrouEcoute_);
  ecoute_ = false;
  ecouteFermee_.notify_all();
}

void ServeurHttp::reveiller() {
  std::vector<std::shared_ptr<Connexion>> vivantes;
  {
    std::lock_guard verrou(verrouConnexions_);
    for (auto& [id, connexion] : connexions_) {
      // `lock` fails for a connection whose last reference is gone but whose destructor has not
      // yet taken the lock.
      if (auto c = connexion.lock()) vivantes.push_back(std::move(c));
    }
  }
  // Released outside the lock: the last reference of a connection forgets it under that lock.
  for (auto& c : vivantes) c->reveiller();
}

void ServeurHttp::accepter() {
  // A new strand for each accepted socket.
  accepteur_.async_accept(asio::make_strand(io_), [this](const asio::error_code& ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !accepteur_.is_open()) return;
    if (ec) {
      // Out of descriptors and the like: try again a little later.
      auto pause = std::make_shared<asio::steady_timer>(brin_, std::chrono::milliseconds(60));
      pause->async_wait([this, pause](const asio::error_code&) {
        if (accepteur_.is_open()) accepter();
      });
      return;
    }
    admettre(std::move(socket));
    accepter();
  });
}

// A refused connection is closed at once, with the socket going out of scope.
void ServeurHttp::admettre(tcp::socket socket) {
  asio::error_code ec;
  const auto distant = socket.remote_endpoint(ec);
  if (ec) return;  // the peer is already gone
  std::string adresse = distant.address().to_string();
  std::shared_ptr<Connexion> nouvelle, evincee;
  {
    std::lock_guard verrou(verrouConnexions_);
    const auto admission = registre_.admettre(adresse);
    if (!admission) return;
    if (admission->evincee) {
      if (auto it = connexions_.find(*admission->evincee); it != connexions_.end()) {
        // Empty when that connection is already being destroyed; the registry has forgotten it
        // either way.
        evincee = it->second.lock();
        connexions_.erase(it);
      }
    }
    // Built under the lock, so the registry and the map gain the same id together.
    nouvelle = std::make_shared<Connexion>(*this, std::move(socket), admission->id, std::move(adresse));
    connexions_.emplace(admission->id, nouvelle);
  }
  // Outside the lock: the last release of a shared_ptr runs `~Connexion`, which takes
  // `verrouConnexions_` through `oublier`.
  if (evincee) evincee->evincer();
  nouvelle->commencer();
}

bool ServeurHttp::finirLecture(RegistreConnexions::Id id) {
  std::lock_guard verrou(verrouConnexions_);
  return registre_.finirLecture(id);
}

void ServeurHttp::finirReponse(RegistreConnexions::Id id) {
  std::lock_guard verrou(verrouConnexions_);
  registre_.finirReponse(id);
}

void ServeurHttp::oublier(RegistreConnexions::Id id) {
  std::lock_guard verrou(verrouConnexions_);
  registre_.retirer(id);
  // Drops the weak_ptr entry; it may already be gone if this connection was evicted.
  connexions_.erase(id);
}

}  // namespace zivaro::lan
