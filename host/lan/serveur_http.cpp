#include "serveur_http.hpp"

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "pont/table_commandes.hpp"

namespace zivaro::lan {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

constexpr auto delaiEchange = 5s;        // each read and each send
constexpr auto delaiFermeture = 1s;      // waiting for the peer to close after the answer
constexpr auto pasVeille = 30ms;         // how often the running flag is looked at
constexpr std::size_t threadsPool = 4;

}  // namespace

// One connection: read the request, answer, then wait briefly for the peer to close so
// that unread bytes (a body past its declared length) cannot reset the connection and
// destroy the answer in flight.
class ServeurHttp::Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  Connexion(ServeurHttp& serveur, tcp::socket socket)
      : serveur_(serveur), socket_(std::move(socket)), minuterie_(socket_.get_executor()) {}
  ~Connexion() { --serveur_.connexions_; }

  void commencer() {
    asio::error_code ec;
    const auto distant = socket_.remote_endpoint(ec);
    if (!ec) lecteur_.requete().adresseDistante = distant.address().to_string();
    lire();
  }

 private:
  // Ends an operation that outlives `delai`: a read is cancelled (the socket stays open so
  // that a request whose head arrived is still answered with the body received), any other
  // operation closes the socket.
  void armer(std::chrono::steady_clock::duration delai, bool lecture = false) {
    minuterie_.expires_after(delai);
    minuterie_.async_wait([soi = shared_from_this(), lecture](const asio::error_code& ec) {
      if (ec) return;
      asio::error_code ignore;
      if (lecture) {
        soi->socket_.cancel(ignore);
      } else {
        soi->socket_.close(ignore);
      }
    });
  }

  void lire() {
    armer(delaiEchange, true);
    socket_.async_read_some(asio::buffer(tampon_), [soi = shared_from_this()](const asio::error_code& ec, std::size_t n) {
      soi->minuterie_.cancel();
      using Etat = LecteurRequete::Etat;
      if (ec) {
        if (soi->lecteur_.finFlux() == Etat::Complete) soi->repondre();
        return;  // closed without an answer
      }
      const Etat etat = soi->lecteur_.ajouter(std::string_view(soi->tampon_.data(), n));
      if (etat == Etat::Complete) {
        soi->repondre();
      } else if (etat != Etat::Rejetee) {
        soi->lire();
      }
    });
  }

  void repondre() {
    reponse_ = serveur_.traiteur_(lecteur_.requete());
    entete_ = enteteReponse(reponse_);
    restantEntete_ = entete_;
    restantCorps_ = reponse_.corps;
    ecrire();
  }

  void ecrire() {
    if (restantEntete_.empty() && restantCorps_.empty()) {
      asio::error_code ignore;
      socket_.shutdown(tcp::socket::shutdown_send, ignore);
      armer(delaiFermeture);
      vider();
      return;
    }
    const std::array<asio::const_buffer, 2> morceaux{asio::buffer(restantEntete_.data(), restantEntete_.size()),
                                                     asio::buffer(restantCorps_.data(), restantCorps_.size())};
    armer(delaiEchange);
    socket_.async_write_some(morceaux, [soi = shared_from_this()](const asio::error_code& ec, std::size_t n) {
      soi->minuterie_.cancel();
      if (ec) return;
      const std::size_t dansEntete = std::min(n, soi->restantEntete_.size());
      soi->restantEntete_.remove_prefix(dansEntete);
      soi->restantCorps_.remove_prefix(n - dansEntete);
      soi->ecrire();
    });
  }

  // Reads and drops whatever still comes until the peer closes or the delay ends.
  void vider() {
    socket_.async_read_some(asio::buffer(tampon_), [soi = shared_from_this()](const asio::error_code& ec, std::size_t) {
      if (ec) {
        soi->minuterie_.cancel();
        return;
      }
      soi->vider();
    });
  }

  ServeurHttp& serveur_;
  tcp::socket socket_;
  asio::steady_timer minuterie_;
  LecteurRequete lecteur_;
  std::array<char, tailleMorceau> tampon_;
  Reponse reponse_;
  std::string entete_;
  std::string_view restantEntete_, restantCorps_;
};

ServeurHttp::ServeurHttp(Traiteur traiteur, std::size_t connexionsMax)
    : traiteur_(std::move(traiteur)),
      connexionsMax_(connexionsMax),
      brin_(asio::make_strand(io_)),
      accepteur_(brin_),
      veille_(brin_) {}

ServeurHttp::~ServeurHttp() {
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
  const unsigned dernier = premier + 10 > 65535 ? 65534 : premier + 9;
  bool lie = false;
  asio::error_code ec;
  for (unsigned p = premier; p <= dernier && !lie; ++p) lie = lier(static_cast<std::uint16_t>(p), ec);
  if (!lie && !lier(0, ec)) throw ErreurCommande("Impossible d'ouvrir le port Wi-Fi local : " + ec.message());

  const auto locale = accepteur_.local_endpoint(ec);
  if (ec) {
    asio::error_code ignore;
    accepteur_.close(ignore);
    throw ErreurCommande("Adresse locale indisponible : " + ec.message());
  }
  accepteur_.non_blocking(true, ec);
  if (ec) {
    asio::error_code ignore;
    accepteur_.close(ignore);
    throw ErreurCommande("Configuration socket impossible : " + ec.message());
  }
  return locale.port();
}

void ServeurHttp::lancer(const std::atomic<bool>& actif) {
  {
    std::lock_guard verrou(verrouEcoute_);
    ecoute_ = true;
  }
  if (pool_.empty()) {
    travail_.emplace(io_.get_executor());
    for (std::size_t i = 0; i < threadsPool; ++i) pool_.emplace_back([this] { io_.run(); });
  }
  asio::post(brin_, [this, &actif] {
    accepter(actif);
    surveiller(actif);
  });
}

void ServeurHttp::attendreFinEcoute() {
  std::unique_lock verrou(verrouEcoute_);
  ecouteFermee_.wait(verrou, [&] { return !ecoute_; });
}

void ServeurHttp::fermerEcoute() {
  asio::error_code ignore;
  accepteur_.close(ignore);
  veille_.cancel();
  std::lock_guard verrou(verrouEcoute_);
  ecoute_ = false;
  ecouteFermee_.notify_all();
}

void ServeurHttp::surveiller(const std::atomic<bool>& actif) {
  veille_.expires_after(pasVeille);
  veille_.async_wait([this, &actif](const asio::error_code& ec) {
    if (ec) return;
    if (actif.load()) {
      surveiller(actif);
    } else {
      fermerEcoute();
    }
  });
}

void ServeurHttp::accepter(const std::atomic<bool>& actif) {
  accepteur_.async_accept(asio::make_strand(io_), [this, &actif](const asio::error_code& ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !accepteur_.is_open()) return;
    if (ec) {
      // Out of descriptors and the like: try again a little later.
      auto pause = std::make_shared<asio::steady_timer>(brin_, std::chrono::milliseconds(60));
      pause->async_wait([this, &actif, pause](const asio::error_code&) {
        if (accepteur_.is_open()) accepter(actif);
      });
      return;
    }
    if (connexions_.fetch_add(1) >= connexionsMax_) {
      --connexions_;
      asio::error_code ignore;
      socket.close(ignore);
    } else {
      std::make_shared<Connexion>(*this, std::move(socket))->commencer();
    }
    accepter(actif);
  });
}

}  // namespace zivaro::lan
