#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "etat/etat_wifi.hpp"

namespace zivaro::lan {

// A parsed snapshot with its register tables already indexed (other tables are dropped:
// devices are handed the register tables only), built before taking the state lock so
// that publishing a large snapshot holds the devices back only for a swap.
struct SnapshotPrepare {
  nlohmann::json membres;  // every member but the tables
  std::optional<std::map<std::string, TableEnregistrements>> tables;
};
SnapshotPrepare preparerSnapshot(nlohmann::json snapshot);

// Applies a published snapshot: the members of the right type replace the state's, the
// queued writes are played again over the new tables, and the revision goes up by one.
// The replaced tables are left in `snapshot`, to be freed after the lock is released.
void appliquerSnapshot(EtatWifi& etat, SnapshotPrepare& snapshot);

// Plays one queued write on the tables (so unpulled writes stay visible).
void rejouerMutation(EtatWifi& etat, const nlohmann::json& mutation);

// The pull: queue (emptied), changed accounts and invitations (flags cleared), active
// sessions and the revision.
nlohmann::json tirerMutations(EtatWifi& etat, std::uint64_t maintenant);

// Appends the register tables as a compact JSON map, built from each table's cached
// text; no other table ever reaches a device.
void ajouterTexteTables(std::string& sortie, EtatWifi& etat);
// Bytes ajouterTexteTables will append.
std::size_t tailleTexteTables(EtatWifi& etat);

}  // namespace zivaro::lan
