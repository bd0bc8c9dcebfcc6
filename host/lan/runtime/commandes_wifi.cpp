/*
 * Registers the Wi-Fi server's six bridge commands on a `TableCommandes`, each with its declared
 * argument types. Every handler captures `wifi` by reference, so the runtime must outlive the
 * table. The two commands that take a snapshot go through `traduit`, so the server's `ErreurLan`
 * reaches the caller as an `ErreurCommande`.
 */
#include "pont/table_commandes.hpp"
#include "runtime/wifi_runtime.hpp"
#include "transport/erreur_lan.hpp"

namespace zivaro::lan {
namespace {

// The server's failures are the command's error text, unchanged.
Gestionnaire traduit(Gestionnaire gestionnaire) {
  // The handler is moved into the wrapper. Exceptions other than `ErreurLan` pass through
  // unchanged.
  return [gestionnaire = std::move(gestionnaire)](const nlohmann::json& a) -> nlohmann::json {
    try {
      return gestionnaire(a);
    } catch (const ErreurLan& e) {
      throw ErreurCommande(e.what());
    }
  };
}

}  // namespace

void enregistrerCommandesWifi(TableCommandes& table, WifiRuntime& wifi) {
  table.ajouter({"demarrer_serveur_wifi",
                 {{"port", TypeArgument::Port}, {"snapshotJson", TypeArgument::Chaine}},
                 traduit([&wifi](const nlohmann::json& a) -> nlohmann::json {
                   // A port of 0 is passed through as is, and `demarrer` then uses the default
                   // port.
                   return wifi.demarrer(a["port"].get<std::uint16_t>(), a["snapshotJson"].get<std::string>());
                 })});
  // Stop, status, pull and revoke are registered without `traduit`.
  table.ajouter({"arreter_serveur_wifi", {}, [&wifi](const nlohmann::json&) -> nlohmann::json {
                   wifi.arreter();
                   return nullptr;
                 }});
  table.ajouter(
      {"etat_serveur_wifi", {}, [&wifi](const nlohmann::json&) -> nlohmann::json { return wifi.etatServeur(); }});
  table.ajouter({"maj_snapshot_wifi",
                 {{"snapshotJson", TypeArgument::Chaine}},
                 traduit([&wifi](const nlohmann::json& a) -> nlohmann::json {
                   return wifi.majSnapshot(a["snapshotJson"].get<std::string>());
                 })});
  table.ajouter(
      {"tirer_mutations_wifi", {}, [&wifi](const nlohmann::json&) -> nlohmann::json { return wifi.tirerMutations(); }});
  table.ajouter(
      {"revoquer_session_wifi", {{"token", TypeArgument::Chaine}}, [&wifi](const nlohmann::json& a) -> nlohmann::json {
         wifi.revoquerSession(a["token"].get<std::string>());
         return nullptr;
       }});
}

}  // namespace zivaro::lan
