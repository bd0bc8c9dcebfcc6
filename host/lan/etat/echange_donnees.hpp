#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "etat/etat_wifi.hpp"

namespace zivaro::lan {

// One record of a publication of changes: its new value, or none when it was deleted.
struct ChangementPrepare {
  CleChangement cle;
  std::optional<nlohmann::json> enregistrement;
  std::string texte;  // the record's compact text
};

// A parsed snapshot with its register tables already indexed (other tables are dropped:
// devices are handed the register tables only), built before taking the state lock so
// that publishing a large snapshot holds the devices back only for a swap. Instead of
// `tables`, the principal may publish `changements`: [{"table", "id", "record"}], a
// missing or null record for a deletion; entries of other tables, or malformed (table or
// id not a text, record neither an object with that same id nor null), are dropped.
// `tables` wins when both come.
struct SnapshotPrepare {
  nlohmann::json membres;  // every member but the tables and the changes
  std::optional<std::map<std::string, TableEnregistrements>> tables;
  std::optional<std::vector<ChangementPrepare>> changements;
};
SnapshotPrepare preparerSnapshot(nlohmann::json snapshot);

// Applies a published snapshot: the members of the right type replace the state's, the
// queued writes are played again over the new tables, the revision goes up by one and
// the change log starts again from it. Published changes replace or append (at the end)
// or remove their records, the queued writes to those records are played again over
// them, and the records are noted in the change log at the new revision; the cost does
// not grow with the tables. The replaced tables are left in `snapshot`, to be freed after
// the lock is released.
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

// Appends {"modifies":{table:[record…]},"supprimes":{table:[id…]}} for the changed `cles`:
// the current record of each key still present, in the table's order, from its cached
// text; the ids of the others. A table appears only when it has some; register tables only.
void ajouterTexteChangements(std::string& sortie, EtatWifi& etat, const std::vector<CleChangement>& cles);

}  // namespace zivaro::lan
