#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/table_assets.hpp"
#include "runtime/wifi_runtime.hpp"

namespace zivaro::lan::test {

using Fichiers = std::map<std::string, std::string>;

// An asset table over files compressed in the test, as the packer would.
class AssetsFactices {
 public:
  explicit AssetsFactices(std::map<std::string, std::string> fichiers);
  const assets::TableAssets& table() const { return *table_; }

 private:
  std::vector<std::string> chemins_;
  std::vector<std::string> compresses_;
  std::vector<assets::Entree> entrees_;
  std::unique_ptr<assets::TableAssets> table_;
};

// The interface files most tests serve.
std::map<std::string, std::string> fichiersInterface();

struct ReponseBrute {
  std::string texte;  // everything received
  int code = 0;
  std::string entete;
  std::string corps;
  nlohmann::json json() const { return nlohmann::json::parse(corps); }
};

// Sends raw bytes to 127.0.0.1:port, optionally half-closes, reads until the server closes.
ReponseBrute envoyer(std::uint16_t port, const std::string& octets, bool fermerEnvoi = false);
ReponseBrute requete(std::uint16_t port, const std::string& methode, const std::string& cible,
                     const std::string& corps = {}, const std::string& jeton = {});

// The value of a header field of the answer; empty when absent.
std::string champ(const ReponseBrute& r, const std::string& nom);
// An If-None-Match line naming `etiquette`.
std::string siAucun(const std::string& etiquette);

// A fresh temporary folder, removed at destruction.
struct DossierTemporaire {
  DossierTemporaire();
  ~DossierTemporaire();
  std::filesystem::path chemin;
};

// One runtime on loopback with a clock the test moves (for dates and connection deadlines
// alike) and a state folder of its own.
class Banc {
 public:
  explicit Banc(std::map<std::string, std::string> fichiers = fichiersInterface(), LimitesConnexions limites = {},
                std::size_t changementsGardes = lan::changementsGardes);
  ~Banc();

  // Starts on a free port with `snapshot`; returns the parsed status.
  nlohmann::json demarrer(const nlohmann::json& snapshot = snapshotDeBase());
  // Recreates the runtime (a host restart) over the same state folder.
  void redemarrerHote();

  ReponseBrute get(const std::string& cible, const std::string& jeton = {}) const;
  // GET (or `methode`) with extra header lines, each ended by CR LF.
  ReponseBrute lire(const std::string& cible, const std::string& jeton, const std::string& entetes,
                    const std::string& methode = "GET") const;
  // The snapshot answer, parsed; with `depuis`, the changes since that cursor when they can be given.
  nlohmann::json snapshot(const std::string& jeton, const std::string& depuis = {}) const;
  ReponseBrute post(const std::string& cible, const nlohmann::json& corps, const std::string& jeton = {}) const;
  // Signs in with the fixture's digests ("pin-" / "mdp-" + identifiant) and returns the token.
  std::string connecter(const std::string& identifiant = "compta.sud", const std::string& pin = {});
  nlohmann::json mutation(const std::string& jeton, const nlohmann::json& corps, int* code = nullptr) const;
  nlohmann::json tirer() { return nlohmann::json::parse(wifi->tirerMutations()); }

  // Moves the clock and has the server look at its connection deadlines.
  void avancer(std::uint64_t ms);
  // Moves the clock `pas` at a time until `attente` is ready: for a peer that waits on a
  // server deadline.
  template <class T>
  T avancerPendant(std::future<T>& attente, std::uint64_t pas) {
    while (attente.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready) avancer(pas);
    return attente.get();
  }

  static nlohmann::json snapshotDeBase();
  static nlohmann::json compte(const std::string& id, const std::string& identifiant, const std::string& role,
                               bool actif = true);

  std::atomic<std::uint64_t> maintenant{1'700'000'000'000};
  DossierTemporaire dossier;
  std::unique_ptr<AssetsFactices> assets;
  std::unique_ptr<WifiRuntime> wifi;
  std::uint16_t port = 0;

 private:
  LimitesConnexions limites_;
  std::size_t changementsGardes_;
};

// A port free right now on loopback.
std::uint16_t portLibre();

// The security headers every answer carries, each line ended by CR LF.
std::string entetesSecurite();

}  // namespace zivaro::lan::test
