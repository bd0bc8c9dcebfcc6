/*
 * Builds the fixtures of the LAN tests. AssetsFactices is a fake asset table of Brotli-compressed
 * files, and the raw socket helpers send bytes to the server and read its answer until it closes.
 * Banc runs a WifiRuntime on a loopback port with a clock moved by hand. Both of Banc's clocks
 * read its `maintenant` counter, so avancer moves session dates and connection deadlines together.
 * redemarrerHote keeps the same temporary folder, so the persisted state outlives a restart.
 * connecter and snapshot throw std::runtime_error on any answer other than 200.
 */
#include "banc_lan.hpp"

#include <algorithm>
#include <array>
#include <random>
#include <stdexcept>

#include "assets/politique_securite.hpp"
#include "compression/brotli_encodeur.hpp"
#include "http/politique_lan.hpp"
#include "transport/asio_config.hpp"

namespace zivaro::lan::test {

using asio::ip::tcp;

// entrees_ point into the strings of chemins_ and compresses_. They are therefore built only after
// both vectors are complete: a later push_back could reallocate and leave earlier pointers
// dangling.
AssetsFactices::AssetsFactices(std::map<std::string, std::string> fichiers) {
  for (auto& [chemin, contenu] : fichiers) {
    chemins_.push_back(chemin);
    compresses_.push_back(compression::compresserBrotli(contenu));
  }
  for (std::size_t i = 0; i < chemins_.size(); ++i) {  // std::map: already sorted
    entrees_.push_back(
        {chemins_[i], reinterpret_cast<const unsigned char*>(compresses_[i].data()), compresses_[i].size()});
  }
  table_ = std::make_unique<assets::TableAssets>(entrees_);
}

std::map<std::string, std::string> fichiersInterface() {
  return {{"/index.html", "<html><head><title>Z</title></head><body></body></html>"},
          {"/assets/app.js", "console.log('é');"},
          {"/assets/Logo.PNG", std::string("\x89PNG\r\n\x1a\n\0\1", 10)},
          {"/secret.txt", "secret"}};
}

// Reads until any error, end of stream included, so the call returns only once the server closes.
// fermerEnvoi half-closes the socket so the server sees the end of the request.
ReponseBrute envoyer(std::uint16_t port, const std::string& octets, bool fermerEnvoi) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect({asio::ip::address_v4::loopback(), port});
  asio::error_code ec;
  asio::write(socket, asio::buffer(octets), ec);  // the server may close before reading it all
  if (fermerEnvoi) socket.shutdown(tcp::socket::shutdown_send, ec);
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
    // "HTTP/1.1 " is nine characters, so characters 9 to 11 hold the status, e.g. 200. With no
    // blank line in the answer, code, head and body keep their defaults.
    r.code = std::stoi(r.texte.substr(9, 3));
  }
  return r;
}

// Content-Type and Content-Length are sent only with a non-empty body; an empty body sends
// neither.
ReponseBrute requete(std::uint16_t port, const std::string& methode, const std::string& cible, const std::string& corps,
                     const std::string& jeton) {
  std::string octets = methode + " " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!jeton.empty()) octets += "Authorization: Bearer " + jeton + "\r\n";
  if (!corps.empty()) {
    octets += "Content-Type: application/json\r\nContent-Length: " + std::to_string(corps.size()) + "\r\n";
  }
  octets += "\r\n" + corps;
  return envoyer(port, octets);
}

// Matching "\r\n" before the name skips the status line. Names are case-sensitive, exactly one
// space must follow the colon, and the first occurrence wins.
std::string champ(const ReponseBrute& r, const std::string& nom) {
  const std::string cle = "\r\n" + nom + ": ";
  const auto debut = r.entete.find(cle);
  if (debut == std::string::npos) return {};
  const auto fin = r.entete.find("\r\n", debut + cle.size());
  return r.entete.substr(debut + cle.size(), fin - debut - cle.size());
}

// Gives a header line ending in CRLF, ready for the `entetes` argument of Banc::lire.
std::string siAucun(const std::string& etiquette) { return "If-None-Match: " + etiquette + "\r\n"; }

// Two random_device draws name the folder, so parallel test runs do not share one.
DossierTemporaire::DossierTemporaire() {
  std::random_device alea;
  chemin = std::filesystem::temp_directory_path() / ("zivaro-lan-" + std::to_string(alea()) + std::to_string(alea()));
  std::filesystem::create_directories(chemin);
}

// Errors are ignored so that the destructor never throws.
DossierTemporaire::~DossierTemporaire() {
  std::error_code ec;
  std::filesystem::remove_all(chemin, ec);
}

std::string entetesSecurite() {
  return "Content-Security-Policy: " + politiqueLan(assets::politiqueHote) +
         "\r\nX-Content-Type-Options: nosniff\r\nX-Frame-Options: DENY\r\nReferrer-Policy: no-referrer\r\n";
}

// Binding port 0 lets the system pick a free port. The acceptor closes on return, so the port is
// only likely to be free when demarrer uses it.
std::uint16_t portLibre() {
  asio::io_context io;
  tcp::acceptor a(io, {asio::ip::address_v4::loopback(), 0});
  return a.local_endpoint().port();
}

Banc::Banc(std::map<std::string, std::string> fichiers, LimitesConnexions limites, std::size_t changementsGardes)
    : assets(std::make_unique<AssetsFactices>(std::move(fichiers))),
      limites_(limites),
      changementsGardes_(changementsGardes) {
  redemarrerHote();
}

// Stops the runtime and its server threads before any other member is destroyed, whatever the
// member order.
Banc::~Banc() { wifi.reset(); }

// The old runtime is destroyed before the new one opens the same folder.
void Banc::redemarrerHote() {
  wifi.reset();
  OptionsWifi options;
  options.horloge = [this] { return maintenant.load(); };
  options.horlogeConnexions = [this] { return maintenant.load(); };
  options.sondes = {{"127.0.0.1", 9}};  // loopback only: never a packet off this machine
  options.connexions = limites_;
  options.changementsGardes = changementsGardes_;
  wifi = std::make_unique<WifiRuntime>(assets->table(), dossier.chemin, std::move(options));
}

nlohmann::json Banc::demarrer(const nlohmann::json& snapshot) {
  // The port is read back from the status rather than taken from portLibre.
  auto statut = nlohmann::json::parse(wifi->demarrer(portLibre(), snapshot.dump()));
  port = statut["port"].get<std::uint16_t>();
  return statut;
}

// horlogeAvancee makes the runtime act now on connection deadlines the jump passed.
void Banc::avancer(std::uint64_t ms) {
  maintenant += ms;
  wifi->horlogeAvancee();
}

ReponseBrute Banc::get(const std::string& cible, const std::string& jeton) const {
  return requete(port, "GET", cible, {}, jeton);
}

// No body is sent. `entetes` goes before the blank line, so each header in it must end with CRLF,
// as siAucun's does.
ReponseBrute Banc::lire(const std::string& cible, const std::string& jeton, const std::string& entetes,
                        const std::string& methode) const {
  std::string octets = methode + " " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!jeton.empty()) octets += "Authorization: Bearer " + jeton + "\r\n";
  return envoyer(port, octets + entetes + "\r\n");
}

nlohmann::json Banc::snapshot(const std::string& jeton, const std::string& depuis) const {
  auto r = get(depuis.empty() ? "/api/wifi/snapshot" : "/api/wifi/snapshot?depuis=" + depuis, jeton);
  if (r.code != 200) throw std::runtime_error("lecture refusée : " + r.texte);
  return r.json();
}

ReponseBrute Banc::post(const std::string& cible, const nlohmann::json& corps, const std::string& jeton) const {
  return requete(port, "POST", cible, corps.dump(), jeton);
}

// An empty pin sends "pin-" plus the name, matching the digests that compte gives each fixture
// account.
std::string Banc::connecter(const std::string& identifiant, const std::string& pin) {
  auto r = post("/api/wifi/login", {{"identifiant", identifiant},
                                    {"pin_hash_hex", pin.empty() ? "pin-" + identifiant : pin},
                                    {"mot_de_passe_hash_hex", "mdp-" + identifiant}});
  if (r.code != 200) throw std::runtime_error("connexion refusée : " + r.texte);
  return r.json()["token"].get<std::string>();
}

// `code`, when not null, receives the status so that refusals can be checked along with the JSON
// body.
nlohmann::json Banc::mutation(const std::string& jeton, const nlohmann::json& corps, int* code) const {
  auto r = post("/api/wifi/mutate", corps, jeton);
  if (code) *code = r.code;
  return r.json();
}

nlohmann::json Banc::compte(const std::string& id, const std::string& identifiant, const std::string& role,
                            bool actif) {
  return {{"id", id},
          {"identifiant", identifiant},
          {"nom_complet", "Nom " + identifiant},
          {"role", role},
          {"actif", actif},
          {"sel_hex", "sel-" + identifiant},
          {"pin_hash_hex", "pin-" + identifiant},
          {"mot_de_passe_hash_hex", "mdp-" + identifiant},
          {"premier_acces", false}};
}

// The owner has no password digest, and c4 is inactive, for tests of revoked accounts. The one
// client record starts at version 3.
nlohmann::json Banc::snapshotDeBase() {
  auto proprietaire = compte("c0", "Patron", "proprietaire");
  proprietaire.erase("mot_de_passe_hash_hex");
  return {{"app_nom", "ZIVARO Orbelle Pro"},
          {"app_version", "1.0.1"},
          {"identifiant_paquet", "com.zivaro.orbelle"},
          {"structure", {{"nomOrganisme", "Atelier Sud"}}},
          {"comptes",
           {proprietaire, compte("c1", "compta.sud", "gestionnaire"), compte("c2", "ope", "operateur"),
            compte("c3", "lect", "lecteur"), compte("c4", "ancien", "gestionnaire", false)}},
          {"invitations", nlohmann::json::array()},
          {"tables",
           {{"clients_pme_dev",
             {{{"id", "k1"},
               {"nom_organisation", "Awa"},
               {"version_enregistrement", 3},
               {"cree_le", "2026-01-01T00:00:00.000Z"}}}},
            {"projets", nlohmann::json::array()}}},
          {"tombstones", nlohmann::json::array()}};
}

}  // namespace zivaro::lan::test
