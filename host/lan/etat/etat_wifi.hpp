#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "etat/compte.hpp"
#include "etat/invitation.hpp"
#include "etat/journal_changements.hpp"
#include "etat/membres_json.hpp"
#include "etat/session.hpp"
#include "etat/table_enregistrements.hpp"
#include "identite.hpp"

namespace zivaro::lan {

// Accepted operation ids, oldest first, with a set beside them for the replay check.
class ListeOperations {
 public:
  bool contient(const std::string& op) const { return compte_.count(op) != 0; }
  void ajouter(std::string op);
  void garderDerniers(std::size_t n);
  void remplacer(const std::vector<std::string>& ops);
  const std::deque<std::string>& ids() const { return ids_; }

 private:
  std::deque<std::string> ids_;
  std::unordered_map<std::string, std::size_t> compte_;
};

// Operation ids accepted under each session (by token), kept while the session is listed
// and within its 24 hours: a write captured and sent again under its session is known
// however many writes came since, where the shared list keeps only the last 1000.
class OperationsSessions {
 public:
  bool contient(const std::string& op) const { return ops_.count(op) != 0; }
  // A token seen for the first time drops those of sessions gone or past their 24 hours.
  void ajouter(const std::string& jeton, const std::string& op, const std::vector<Session>& sessions,
               std::uint64_t maintenant);
  // {token: [ids]} of the sessions kept, for the state file.
  nlohmann::json versJson() const;
  // The state file's, for the tokens of `sessions` only.
  void remplacer(const nlohmann::json& parSession, const std::vector<Session>& sessions);

 private:
  std::unordered_map<std::string, std::vector<std::string>> parSession_;
  std::unordered_set<std::string> ops_;
};

// Deletion tombstones in order, with a count per (table, id) so a write that has none
// (the usual case) does not walk the list.
class ListeTombstones {
 public:
  void remplacer(std::vector<nlohmann::json> tombstones);
  void retirer(const std::string& table, const std::string& id);
  void ajouter(nlohmann::json tombstone);
  const std::vector<nlohmann::json>& elements() const { return elements_; }

 private:
  std::vector<nlohmann::json> elements_;
  std::unordered_map<std::string, std::size_t> compte_;
};

// Host-side state of the LAN server; every field is read and changed under the one lock.
struct EtatWifi {
  std::string app_nom = "ZIVARO";
  std::string app_version = "1.2.0";
  std::string identifiant_paquet = "com.zivaro.app";
  std::vector<Compte> comptes;
  std::vector<Invitation> invitations;
  ListeTombstones tombstones;
  std::vector<Session> sessions;
  std::vector<nlohmann::json> mutations;
  ListeOperations applied_op_uuids;
  OperationsSessions op_uuids_sessions;
  std::string ip = "127.0.0.1";
  nlohmann::json structure = nlohmann::json::object();
  std::map<std::string, TableEnregistrements> tables;
  std::uint64_t revision = 1;
  // The records changed since the last full snapshot, for the devices that read changes;
  // never written to the state file: it starts again at every start of the server.
  JournalChangements changements;
  // Revision at which `structure` last changed: a device holding an older one reads the
  // whole snapshot, since changes do not carry it.
  std::uint64_t revision_structure = 1;
  std::uint16_t port = identite::portWifiParDefaut;
  bool comptes_modifies = false;
  bool invitations_modifiees = false;
};

}  // namespace zivaro::lan
