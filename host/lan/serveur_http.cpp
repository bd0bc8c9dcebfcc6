#include "serveur_http.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "pont/table_commandes.hpp"

namespace zivaro::lan {
namespace {

using namespace std::chrono_literals;
using asio::ip::tcp;

constexpr auto delaiEchange = 5s;
constexpr auto pasAttente = 30ms;
constexpr auto delaiFermeture = 1s;

// Runs one asynchronous operation on the connection's own context, giving up after
// `delai` or when `abandon` is set; the socket is closed on give-up.
template <class Lancer>
asio::error_code attendre(asio::io_context& io, tcp::socket& socket, const std::atomic<bool>& abandon,
                          std::size_t& transferes, Lancer lancer,
                          std::chrono::steady_clock::duration delai = delaiEchange) {
  std::optional<asio::error_code> resultat;
  lancer([&](const asio::error_code& ec, std::size_t n) {
    resultat = ec;
    transferes = n;
  });
  io.restart();
  const auto limite = std::chrono::steady_clock::now() + delai;
  while (!resultat) {
    const auto reste = limite - std::chrono::steady_clock::now();
    if (reste <= 0s || abandon.load()) {
      asio::error_code ignore;
      socket.close(ignore);
      io.restart();
      io.run();
      return asio::error::timed_out;
    }
    io.run_one_for(std::min<std::chrono::steady_clock::duration>(reste, 100ms));
  }
  return *resultat;
}

}  // namespace

ServeurHttp::ServeurHttp(Traiteur traiteur, std::size_t connexionsMax)
    : traiteur_(std::move(traiteur)), connexionsMax_(connexionsMax), accepteur_(io_) {}

ServeurHttp::~ServeurHttp() {
  fermeture_ = true;
  attendreFinEcoute();
  std::unique_lock verrou(verrouConnexions_);
  finConnexion_.wait(verrou, [&] { return connexions_ == 0; });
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
  ecoute_ = std::thread([this, &actif] { boucleAcceptation(actif); });
}

void ServeurHttp::attendreFinEcoute() {
  if (ecoute_.joinable()) ecoute_.join();
}

void ServeurHttp::armerAcceptation(const std::atomic<bool>& actif) {
  if (!prochain_) prochain_ = std::make_unique<asio::io_context>();
  accepteur_.async_accept(*prochain_, [this, &actif](const asio::error_code& ec, tcp::socket socket) {
    if (ec == asio::error::operation_aborted || !actif.load()) return;
    if (ec) {
      std::this_thread::sleep_for(60ms);
    } else {
      confier(std::move(prochain_), std::move(socket));
    }
    armerAcceptation(actif);
  });
}

// Waits in slices of 30 ms so that a cleared flag is noticed within that time, while an
// incoming connection wakes the loop at once.
void ServeurHttp::boucleAcceptation(const std::atomic<bool>& actif) {
  io_.restart();
  armerAcceptation(actif);
  while (actif.load() && !fermeture_.load()) io_.run_for(pasAttente);
  asio::error_code ignore;
  accepteur_.close(ignore);
  io_.restart();
  io_.run();
}

void ServeurHttp::confier(std::unique_ptr<asio::io_context> io, tcp::socket socket) {
  {
    std::lock_guard verrou(verrouConnexions_);
    if (connexions_ >= connexionsMax_) {
      asio::error_code ignore;
      socket.close(ignore);
      return;
    }
    ++connexions_;
  }
  // The socket is declared after its context so that it is destroyed first.
  struct Connexion {
    std::unique_ptr<asio::io_context> io;
    tcp::socket socket;
  };
  auto connexion = std::make_unique<Connexion>(Connexion{std::move(io), std::move(socket)});
  try {
    std::thread([this, connexion = std::move(connexion)]() mutable {
      servir(*connexion->io, connexion->socket);
      connexion.reset();
      std::lock_guard verrou(verrouConnexions_);
      --connexions_;
      finConnexion_.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    std::lock_guard verrou(verrouConnexions_);
    --connexions_;
  }
}

void ServeurHttp::servir(asio::io_context& io, tcp::socket& socket) {
  asio::error_code ec;
  const auto distant = socket.remote_endpoint(ec);
  const std::string adresse = ec ? std::string() : distant.address().to_string();
  LecteurRequete lecteur;
  std::array<char, tailleMorceau> tampon;
  while (lecteur.etat() == LecteurRequete::Etat::Entete || lecteur.etat() == LecteurRequete::Etat::Corps) {
    std::size_t n = 0;
    ec = attendre(io, socket, fermeture_, n,
                  [&](auto rappel) { socket.async_read_some(asio::buffer(tampon), std::move(rappel)); });
    if (ec) {
      lecteur.finFlux();
      break;
    }
    lecteur.ajouter(std::string_view(tampon.data(), n));
  }
  if (lecteur.etat() != LecteurRequete::Etat::Complete) return;

  Requete& requete = lecteur.requete();
  requete.adresseDistante = adresse;
  const Reponse reponse = traiteur_(requete);
  const std::string entete = enteteReponse(reponse);
  // The 5-second limit applies to each send, not to the whole answer: a large snapshot
  // over a slow Wi-Fi link keeps going as long as it moves.
  std::size_t n = 0;
  for (std::string_view morceau : {std::string_view(entete), std::string_view(reponse.corps)}) {
    while (!morceau.empty()) {
      ec = attendre(io, socket, fermeture_, n, [&](auto rappel) {
        socket.async_write_some(asio::buffer(morceau.data(), morceau.size()), std::move(rappel));
      });
      if (ec) return;
      morceau.remove_prefix(n);
    }
  }
  // Closing with unread bytes (a body past its declared length) would reset the
  // connection and could destroy the answer in flight: read until the peer closes.
  socket.shutdown(tcp::socket::shutdown_send, ec);
  const auto limite = std::chrono::steady_clock::now() + delaiFermeture;
  while (!ec && std::chrono::steady_clock::now() < limite) {
    ec = attendre(
        io, socket, fermeture_, n, [&](auto rappel) { socket.async_read_some(asio::buffer(tampon), std::move(rappel)); },
        limite - std::chrono::steady_clock::now());
  }
}

}  // namespace zivaro::lan
