#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/table_assets.hpp"
#include "etat/etat_wifi.hpp"
#include "http/limites.hpp"
#include "http/reponse_http.hpp"
#include "http/requete_http.hpp"
#include "routes/fichiers_interface.hpp"
#include "routes/limiteur_tentatives.hpp"
#include "temps/horloge.hpp"
#include "transport/sonde_adresse.hpp"

namespace zivaro {
class TableCommandes;
}

namespace zivaro::lan {

class ServeurHttp;

struct OptionsWifi {
  // Dates of sessions, invitations and records, and the sign-in throttles.
  Horloge horloge = maintenantSysteme;
  // Addresses probed for the LAN address; tests give loopback ones only.
  std::vector<Sonde> sondes = sondesParDefaut();
  // Tests narrow them to reach the bounds quickly.
  LimitesConnexions connexions;
  // Connection deadlines.
  Horloge horlogeConnexions = maintenantMonotone;
  // Entries of the change log; tests narrow it to see it roll over.
  std::size_t changementsGardes = lan::changementsGardes;
};

// The LAN server: its state shared by the bridge commands and the server threads, the
// listener, and the persisted state file. Destruction stops the server and waits for
// its threads.
class WifiRuntime {
 public:
  WifiRuntime(const assets::TableAssets& assets, std::filesystem::path dossierDonnees, OptionsWifi options = {});
  ~WifiRuntime();
  WifiRuntime(const WifiRuntime&) = delete;
  WifiRuntime& operator=(const WifiRuntime&) = delete;

  // The six commands; each returns the text the bridge hands back, or throws ErreurLan.
  std::string demarrer(std::uint16_t port, const std::string& snapshotJson);
  void arreter();
  std::string etatServeur();
  std::string majSnapshot(const std::string& snapshotJson);
  std::string tirerMutations();
  void revoquerSession(const std::string& token);

  // Whether the server is listening.
  bool enMarche() const { return actif_.load(); }

  // Routes one request read from a connection; API routes compute their answer under the
  // state lock and return it so that it is written after the lock is released.
  Reponse traiter(Requete& requete);

  // The state file's path for the current `identifiant_paquet` (empty: none).
  std::filesystem::path cheminEtat();

  // The connection clock of the options was moved by hand (tests): the deadlines it
  // passed are acted on now.
  void horlogeAvancee();

 private:
  std::string texteStatut();  // under the lock
  void persister();           // under the lock

  const FichiersInterface fichiers_;
  const std::filesystem::path dossierDonnees_;
  const OptionsWifi options_;

  std::atomic<bool> actif_{false};
  std::mutex verrou_;
  EtatWifi etat_;
  LimiteurTentatives limiteur_;
  bool etatFichierLu_ = false;  // the queue is restored from the file once per process
  const std::function<void()> persisterRappel_;
  const std::string instance_;  // of entity tags; drawing it also initialises the random source

  std::unique_ptr<ServeurHttp> serveur_;
};

// Registers the six LAN commands on the bridge's table; an ErreurLan reaches the page as
// the command's error text.
void enregistrerCommandesWifi(TableCommandes& table, WifiRuntime& wifi);

}  // namespace zivaro::lan
