/*
 * Drives one accepted socket through three stages: it reads a request, sends the answer, then
 * drains until the peer closes. Each asynchronous step arms the single steady_timer with a
 * deadline in milliseconds on the server's clock, and `armements_` numbers the armings so that a
 * timer completion from an older arming does nothing. Bytes go to LecteurRequete. Once the request
 * is complete, `repondre` leaves the reading phase, builds the answer, and `ecrire` sends head and
 * body with gathered writes. The server's registry follows the phases through `finirLecture`,
 * `finirReponse` and, from the destructor, `oublier`.
 */
#include "transport/connexion_http.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

namespace zivaro::lan {

namespace {

using asio::ip::tcp;

// Rounds up, so a short nonzero duration never becomes 0 ms: 1500 µs gives 2.
std::uint64_t millisecondes(std::chrono::steady_clock::duration d) {
  return static_cast<std::uint64_t>(std::chrono::ceil<std::chrono::milliseconds>(d).count());
}

}  // namespace

ServeurHttp::Connexion::Connexion(ServeurHttp& serveur, tcp::socket socket, RegistreConnexions::Id id,
                                  std::string adresse)
    : serveur_(serveur),
      id_(id),
      socket_(std::move(socket)),
      minuterie_(socket_.get_executor()),
      limite_(serveur.horloge_() + millisecondes(serveur.delais_.entete)) {
  lecteur_.requete().adresseDistante = std::move(adresse);
}

// Runs once the last handler holding `shared_from_this` has finished.
ServeurHttp::Connexion::~Connexion() { serveur_.oublier(id_); }

void ServeurHttp::Connexion::evincer() {
  // Posted to the socket's executor, which `accepter` made a strand, so the flag and the close
  // never interleave with this connection's handlers.
  asio::post(socket_.get_executor(), [soi = shared_from_this()] {
    soi->evincee_ = true;
    asio::error_code ignore;
    soi->socket_.close(ignore);
    soi->desarmer();
  });
}

void ServeurHttp::Connexion::reveiller() {
  asio::post(socket_.get_executor(), [soi = shared_from_this()] {
    // Nothing to do when no deadline is pending; `attendre` recomputes the wait from the clock as
    // it now reads.
    if (soi->arme_) soi->attendre();
  });
}

void ServeurHttp::Connexion::armer(Instant echeance, bool lecture) {
  echeance_ = echeance;
  lecture_ = lecture;
  arme_ = true;
  attendre();
}

void ServeurHttp::Connexion::desarmer() {
  arme_ = false;
  // A completion already queued with success cannot be recalled by `cancel`; the bumped count
  // makes its handler return.
  ++armements_;
  minuterie_.cancel();
}

void ServeurHttp::Connexion::attendre() {
  const Instant maintenant = serveur_.horloge_();
  // Waits zero when the deadline has passed: with a deadline of 5000 and a clock at 4200, it waits
  // 800 ms.
  minuterie_.expires_after(std::chrono::milliseconds(echeance_ > maintenant ? echeance_ - maintenant : 0));
  minuterie_.async_wait([soi = shared_from_this(), armement = ++armements_](const asio::error_code& ec) {
    if (ec || armement != soi->armements_ || !soi->arme_) return;
    // The server's clock need not follow the steady timer, so an early wake sleeps again.
    if (soi->serveur_.horloge_() < soi->echeance_) {
      soi->attendre();
      return;
    }
    soi->arme_ = false;
    asio::error_code ignore;
    if (soi->lecture_) {
      // The pending read completes with an error. The socket stays open, so `lire`'s handler can
      // still answer through `finFlux`.
      soi->socket_.cancel(ignore);
    } else {
      soi->socket_.close(ignore);
    }
  });
}

void ServeurHttp::Connexion::lire() {
  // Clock 1000, `echange` 5000, `limite_` 3000: the read must end by 3000.
  armer(std::min(serveur_.horloge_() + millisecondes(serveur_.delais_.echange), limite_), true);
  socket_.async_read_some(asio::buffer(tampon_), [soi = shared_from_this()](const asio::error_code& ec, std::size_t n) {
    soi->desarmer();
    if (soi->evincee_) return;
    using Etat = LecteurRequete::Etat;
    if (ec) {
      // A peer closing or a cancelled read both land here; `finFlux` decides whether the bytes
      // received form a complete request.
      if (soi->lecteur_.finFlux() == Etat::Complete) soi->repondre();
      return;  // closed without an answer
    }
    const Etat avant = soi->lecteur_.etat();
    const Etat etat = soi->lecteur_.ajouter(std::string_view(soi->tampon_.data(), n));
    // Once the head is parsed, the head's deadline is replaced by one sized to the declared body.
    if (avant == Etat::Entete && etat == Etat::Corps) soi->limite_ = soi->serveur_.horloge_() + soi->delaiCorps();
    if (etat == Etat::Complete) {
      soi->repondre();
    } else if (etat != Etat::Rejetee) {
      soi->lire();
    }
  });
}

std::uint64_t ServeurHttp::Connexion::delaiCorps() {
  const DelaisConnexion& d = serveur_.delais_;
  // Base delay plus the declared length at `debitCorpsMin` bytes per second, rounded up. With
  // `corps` 10 s, length 2500 and rate 1000, this gives 10000 + (2500000 + 999) / 1000 = 12500 ms.
  return millisecondes(d.corps) + (lecteur_.requete().longueurDeclaree * 1000 + d.debitCorpsMin - 1) / d.debitCorpsMin;
}

void ServeurHttp::Connexion::repondre() {
  if (!serveur_.finirLecture(id_)) return;  // displaced while its last bytes came in
  Requete& requete = lecteur_.requete();
  // The Host check comes first, so a misdirected request never reaches the traiteur.
  reponse_ = hoteAutorise(requete.hote, serveur_.port_.load(), serveur_.adresses_)
                 ? serveur_.traiteur_(requete)
                 : Reponse{421, std::string(typeTexte), "Misdirected Request"};
  entete_ = enteteReponse(reponse_);
  // These views point into the members `entete_` and `reponse_.corps`, which must not change while
  // bytes remain.
  restantEntete_ = entete_;
  restantCorps_ = reponse_.corps;
  ecrire();
}

void ServeurHttp::Connexion::ecrire() {
  // Once everything is sent, the connection is marked as finishing, its sending side is
  // half-closed, and it drains. The deadline is armed without `lecture`, so its expiry closes the
  // socket.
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
    // 10 head bytes and 100 body bytes left, 25 written: the head empties and 85 body bytes
    // remain.
    const std::size_t dansEntete = std::min(n, soi->restantEntete_.size());
    soi->restantEntete_.remove_prefix(dansEntete);
    soi->restantCorps_.remove_prefix(n - dansEntete);
    soi->ecrire();
  });
}

void ServeurHttp::Connexion::vider() {
  // No new arming: the closing deadline set in `ecrire` covers the whole drain.
  socket_.async_read_some(asio::buffer(tampon_), [soi = shared_from_this()](const asio::error_code& ec, std::size_t) {
    if (ec) {
      // End of stream or a close at the deadline; stopping the timer lets the connection be
      // released.
      soi->desarmer();
      return;
    }
    soi->vider();
  });
}

}  // namespace zivaro::lan
