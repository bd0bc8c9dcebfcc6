#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "http/reponse_http.hpp"
#include "http/requete_http.hpp"
#include "transport/serveur_http.hpp"

namespace zivaro::lan {

// One connection: read the request, answer, then wait briefly for the peer to close so
// that unread bytes (a body past its declared length) cannot reset the connection and
// destroy the answer in flight. Everything of one connection runs on its strand; every
// step has a deadline on the server's clock.
class ServeurHttp::Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  using Instant = std::uint64_t;  // milliseconds on the server's clock

  Connexion(ServeurHttp& serveur, asio::ip::tcp::socket socket, RegistreConnexions::Id id, std::string adresse);
  ~Connexion();

  void commencer() { lire(); }
  // Closed at once, whatever it was doing short of answering: a newer connection takes its place.
  void evincer();
  // The clock may have jumped past the deadline: the timer is set again from it.
  void reveiller();

 private:
  // Ends an operation still running at `echeance`: a read is cancelled (the socket stays
  // open so that a request whose head arrived is still answered with the body received),
  // any other operation closes the socket. A newer arming voids an older one whose end
  // was already on its way.
  void armer(Instant echeance, bool lecture = false);
  void desarmer();
  // Sleeps until the clock should read the deadline, then makes sure it does: a clock
  // moved by hand may still be short of it.
  void attendre();

  void lire();
  // The milliseconds a body of the declared length may take once the head is in.
  std::uint64_t delaiCorps();
  void repondre();
  void ecrire();
  // Reads and drops whatever still comes until the peer closes or the delay ends.
  void vider();

  ServeurHttp& serveur_;
  const RegistreConnexions::Id id_;
  asio::ip::tcp::socket socket_;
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

}  // namespace zivaro::lan
