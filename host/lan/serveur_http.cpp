#include "serveur_http.hpp"

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "erreur_lan.hpp"

namespace zivaro::lan {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;
using Horloge = std::chrono::steady_clock;

constexpr auto pasVeille = 30ms;  // how often the running flag is looked at
constexpr std::size_t threadsPool = 4;

}  // namespace

// One connection: read the request, answer, then wait briefly for the peer to close so
// that unread bytes (a body past its declared length) cannot reset the connection and
// destroy the answer in flight. Everything of one connection runs on its strand.
class ServeurHttp::Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  Connexion(ServeurHttp& serveur, tcp::socket socket, RegistreConnexions::Id id, std::string adresse)
      : serveur_(serveur),
        id_(id),
        socket_(std::move(socket)),
        minuterie_(socket_.get_executor()),
        limite_(Horloge::now() + serveur.delais_.entete) {
    lecteur_.requete().adresseDistante = std::move(adresse);
  }
  ~Connexion() { serveur_.oublier(id_); }

  void commencer() { lire(); }

  // Closed at once, whatever it was doing short of answering: a newer connection takes its place.
  void evincer() {
    asio::post(socket_.get_executor(), [soi = shared_from_this()] {
      soi->evincee_ = true;
      asio::error_code ignore;
      soi->socket_.close(ignore);
      soi->minuterie_.cancel();
    });
  }

 private:
  // Ends an operation still running at `echeance`: a read is cancelled (the socket stays
  // open so that a request whose head arrived is still answered with the body received),
  // any other operation closes the socket. A newer arming voids an older one whose end
  // was already on its way.
  void armer(Horloge::time_point echeance, bool lecture = false) {
    minuterie_.expires_at(echeance);
    minuterie_.async_wait([soi = shared_from_this(), lecture, armement = ++armements_](const asio::error_code& ec) {
      if (ec || armement != soi->armements_) return;
      asio::error_code ignore;
      if (lecture) {
        soi->socket_.cancel(ignore);
      } else {
        soi->socket_.close(ignore);
      }
    });
  }

  void lire() {
    armer(std::min(Horloge::now() + serveur_.delais_.echange, limite_), true);
    socket_.async_read_some(asio::buffer(tampon_),
                            [soi = shared_from_this()](const asio::error_code& ec, std::size_t n) {
                              soi->minuterie_.cancel();
                              if (soi->evincee_) return;
                              using Etat = LecteurRequete::Etat;
                              if (ec) {
                                if (soi->lecteur_.finFlux() == Etat::Complete) soi->repondre();
                                return;  // closed without an answer
                              }
                              const Etat avant = soi->lecteur_.etat();
                              const Etat etat = soi->lecteur_.ajouter(std::string_view(soi->tampon_.data(), n));
                              if (avant == Etat::Entete && etat == Etat::Corps)
                                soi->limite_ = Horloge::now() + soi->delaiCorps();
                              if (etat == Etat::Complete) {
                                soi->repondre();
                              } else if (etat != Etat::Rejetee) {
                                soi->lire();
                              }
                            });
  }

  // The time a body of the declared length may take once the head is in.
  Horloge::duration delaiCorps() {
    const DelaisConnexion& d = serveur_.delais_;
    const std::uint64_t micros = lecteur_.requete().longueurDeclaree * 1'000'000 / d.debitCorpsMin;
    return d.corps + std::chrono::duration_cast<Horloge::duration>(std::chrono::microseconds(micros));
  }

  void repondre() {
    if (!serveur_.finirLecture(id_)) return;  // displaced while its last bytes came in
    reponse_ = serveur_.traiteur_(lecteur_.requete());
    entete_ = enteteReponse(reponse_);
    restantEntete_ = entete_;
    restantCorps_ = reponse_.corps;
    ecrire();
  }

  void ecrire() {
    if (restantEntete_.empty() && restantCorps_.empty()) {
      serveur_.finirReponse(id_);
      asio::error_code ignore;
      socket_.shutdown(tcp::socket::shutdown_send, ignore);
      armer(Horloge::now() + serveur_.delais_.fermeture);
      vider();
      return;
    }
    const std::array<asio::const_buffer, 2> morceaux{asio::buffer(restantEntete_.data(), restantEntete_.size()),
                                                     asio::buffer(restantCorps_.data(), restantCorps_.size())};
    armer(Horloge::now() + serveur_.delais_.echange);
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
  const RegistreConnexions::Id id_;
  tcp::socket socket_;
  asio::steady_timer minuterie_;
  std::uint64_t armements_ = 0;
  Horloge::time_point limite_;  // of the head, then of the body
  bool evincee_ = false;
  LecteurRequete lecteur_;
  std::array<char, tailleMorceau> tampon_;
  Reponse reponse_;
  std::string entete_;
  std::string_view restantEntete_, restantCorps_;
};

ServeurHttp::ServeurHttp(Traiteur traiteur, LimitesConnexions limites)
    : traiteur_(std::move(traiteur)),
      delais_(limites.delais),
      registre_(limites.maximum, limites.parAdresse),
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
    admettre(std::move(socket));
    accepter(actif);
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
        evincee = it->second.lock();
        connexions_.erase(it);
      }
    }
    nouvelle = std::make_shared<Connexion>(*this, std::move(socket), admission->id, std::move(adresse));
    connexions_.emplace(admission->id, nouvelle);
  }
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
  connexions_.erase(id);
}

}  // namespace zivaro::lan
