#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "etat_wifi.hpp"

namespace zivaro::lan {

// Applies a published snapshot: the members of the right type replace the state's, the
// queued writes are played again over the new tables, and the revision goes up by one.
void appliquerSnapshot(EtatWifi& etat, const nlohmann::json& snapshot);

// Plays one queued write on the tables (so unpulled writes stay visible).
void rejouerMutation(EtatWifi& etat, const nlohmann::json& mutation);

// The pull: queue (emptied), changed accounts and invitations (flags cleared), active
// sessions and the revision.
nlohmann::json tirerMutations(EtatWifi& etat, std::uint64_t maintenant);

// {"comptes_maj"…} key order is the JSON object's; the tables map as compact JSON text,
// built from each table's cached text.
std::string texteTables(EtatWifi& etat);

}  // namespace zivaro::lan
