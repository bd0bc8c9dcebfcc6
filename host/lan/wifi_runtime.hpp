/*
 * Declares the LAN server's host-side state and the runtime object that holds it, with a mutex and
 * a running flag. The commands registered by enregistrerCommandesWifi and the server threads reach
 * the same WifiRuntime, so they share one EtatWifi.
 */
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/table_assets.hpp"
#include "pont/table_commandes.hpp"

namespace zivaro::lan {

// Host-side state of the LAN server, shared by the bridge commands and the server threads.
struct EtatWifi {
  std::string app_nom = "ZIVARO";
  std::string app_version = "1.2.0";
  std::string identifiant_paquet = "com.zivaro.app";
  std::vector<nlohmann::json> comptes;
  std::vector<nlohmann::json> invitations;
  std::vector<nlohmann::json> tombstones;
  std::vector<nlohmann::json> sessions;
  std::vector<nlohmann::json> mutations;
  std::vector<std::string> applied_op_uuids;
  std::string ip = "127.0.0.1";
  nlohmann::json structure = nlohmann::json::object();
  std::map<std::string, nlohmann::json> tables;
  // The revision counter starts at 1, not 0.
  std::uint64_t revision = 1;
  std::uint16_t port = 47820;
  bool comptes_modifies = false;
  bool invitations_modifiees = false;
};

class WifiRuntime {
 public:
  WifiRuntime(const assets::TableAssets& assets, std::filesystem::path dossierDonnees)
      : assets_(assets), dossierDonnees_(std::move(dossierDonnees)) {}

  // Atomic, so threads can test or flip it without taking verrou.
  std::atomic<bool> actif{false};
  // etat is a plain struct with vectors and maps, so threads that touch it concurrently need this
  // lock around every access.
  std::mutex verrou;
  EtatWifi etat;

 private:
  // Held by reference: the TableAssets given to the constructor must outlive this runtime.
  const assets::TableAssets& assets_;
  std::filesystem::path dossierDonnees_;
};

// Registers the six LAN commands on the bridge's table.
void enregistrerCommandesWifi(TableCommandes& table, WifiRuntime& wifi);

}  // namespace zivaro::lan
