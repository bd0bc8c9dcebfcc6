/*
 * Maps a role name to its write and delete rights by exact comparison.
 */
#include "etat/droits_role.hpp"

namespace zivaro::lan {

DroitsRole droitsDuRole(std::string_view role) {
  if (role == "proprietaire" || role == "gestionnaire") return {true, true};
  if (role == "operateur") return {true, false};
  return {};
}

}  // namespace zivaro::lan
