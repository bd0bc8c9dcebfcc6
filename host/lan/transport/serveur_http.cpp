#include "transport/serveur_http.hpp"

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "plateforme/interfaces_reseau.hpp"
#include "transport/erreur_lan.hpp"

namespace zivaro::lan {
namespace {

using asio::ip::tcp;
using Instant = std::uint64_t;  // milliseconds on the server's clock

constexpr std::size_t threadsPool = 4;

std::uint64_t millisecondes(std::chrono::steady_clock::duration d) {
  return static_cast<std::uint64_t>(std::chrono::ceil<std::chrono::milliseconds>(d).count());
}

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
        limite_(serveur.horloge_() + millisecondes(serveur.delais_.entete)) {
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
      soi->desarmer();
    });
  }

  // The clock may have jumped past the deadline: the timer is set again from it.
  void reveiller() {
    asio::post(socket_.get_executor(), [soi = shared_from_this()] {
      if (soi->arme_) soi->attendre();
    });
  }

 private:
  // Ends an operation still running at `echeance`: a read is cancelled (the socket stays
  // open so that a request whose head arrived is still answered with the body received),
  // any other operation closes the socket. A newer arming voids an older one whose end
  // was already on its way.
  void armer(Instant echeance, bool lecture = false) {
    echeance_ = echeance;
    lecture_ = lecture;
    arme_ = true;
    attendre();
  }

  void desarmer() {
    arme_ = false;
    ++armements_;
    minuterie_.cancel();
  }

  // Sleeps until the clock should read the deadline, then makes sure it does: a clock
  // moved by hand may still be short of it.
  void attendre() {
    const Instant maintenant = serveur_.horloge_();
    minuterie_.expires_after(std::chrono::milliseconds(echeance_ > maintenant ? echeance_ - maintenant : 0));
    minuterie_.async_wait([soi = shared_from_this(), armement = ++armements_](const asio::error_code& ec) {
      if (ec || armement != soi->armements_ || !soi->arme_) return;
      if (soi->serveur_.horloge_() < soi->echeance_) {
        soi->attendre();
        return;
      }
      soi->arme_ = false;
      asio::error_code ignore;
      if (soi->lecture_) {
        soi->socket_.cancel(ignore);
      } else {
        soi->socket_.close(ignore);
      }
    });
  }

  void lire() {
    armer(std::min(serveur_.horloge_() + millisecondes(serveur_.delais_.echange), limite_), true);
    socket_.async_read_some(asio::buffer(tampon_),
                            [soi = shared_from_this()](const asio::error_code& ec, std::size_t n) {
                              soi->desarmer();
                              if (soi->evincee_) return;
                              using Etat = LecteurRequete::Etat;
                              if (ec) {
                                if (soi->lecteur_.finFlux() == Etat::Complete) soi->repondre();
                                return;  // closed without an answer
                              }
                              const Etat avant = soi->lecteur_.etat();
                              const Etat etat = soi->lecteur_.ajouter(std::string_view(soi->tampon_.data(), n));
                              if (avant == Etat::Entete && etat == Etat::Corps)
                                soi->limite_ = soi->serveur_.horloge_() + soi->delaiCorps();
                              if (etat == Etat::Complete) {
                                soi->repondre();
                              } else if (etat != Etat::Rejetee) {
                                soi->lire();
                              }
                            });
  }

  // The milliseconds a body of the declared length may take once the head is in.
  std::uint64_t delaiCorps() {
    const DelaisConnexion& d = serveur_.delais_;
    return millisecondes(d.corps) +
           (lecteur_.requete().longueurDeclaree * 1000 + d.debitCorpsMin - 1) / d.debitCorpsMin;
  }

  void repondre() {
    if (!serveur_.finirLecture(id_)) return;  // displaced while its last bytes came in
    Requete& requete = lecteur_.requete();
    reponse_ = hoteAutorise(requete.hote, serveur_.port_.load(), serveur_.adresses_)
                   ? serveur_.traiteur_(requete)
                   : Reponse{421, std::string(typeTexte), "Misdirected Request"};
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
      armer(serveur_.horloge_() + millisecondes(serveur_.delais_.fermeture));
      vider();
      return;
    }
    const std::array<asio::const_buffer, 2> morceaux{asio::buffer(restantEntete_.data(), restantEntete_.size()),
                                                     asio::buffer(restantCorps_.data(), restantCorps_.size())};
    armer(serveur_.horloge_() + millisecondes(serveur_.delais_.echange));
    socket_.async_write_some(morceaux, [soi = shared_from_this()](const asio::error_code& ec, std::size_t n) {
      soi->desarmer();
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
        soi->desarmer();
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
  Instant echeance_ = 0;
  bool lecture_ = false;
  bool arme_ = false;
  Instant limite_;  // of the head, then of the body
  bool evincee_ = false;
  LecteurRequete lecteur_;
  std::array<char, tailleMorceau> tampon_;
  Reponse reponse_;
  std::string entete_;
  std::string_view restantEntete_, restantCorps_;
};

ServeurHttp::ServeurHttp(Traiteur traiteur, LimitesConnexions limites, Horloge horloge)
    : traiteur_(std::move(traiteur)),
      delais_(limites.delais),
      horloge_(std::move(horloge)),
      adresses_(plateforme::adressesDesInterfaces),
      registre_(limites.maximum, limites.parAdresse),
      brin_(asio::make_strand(io_)),
      accepteur_(brin_) {}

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
  port_ = locale.port();
  return locale.port();
}

void ServeurHttp::lancer() {
  {
    std::lock_guard verrou(verrouEcoute_);
    ecoute_ = true;
  }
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
  ecouteFermee_.wait(verrou, [&] { return !ecoute_; });
}

void ServeurHttp::fermerEcoute() {
  asio::error_code ignore;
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
      if (auto c = connexion.lock()) vivantes.push_back(std::move(c));
    }
  }
  // Released outside the lock: the last reference of a connection forgets it under that lock.
  for (auto& c : vivantes) c->reveiller();
}

void ServeurHttp::accepter() {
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
