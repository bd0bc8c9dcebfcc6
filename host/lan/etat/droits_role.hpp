#pragma once
#include <string_view>

namespace zivaro::lan {

// What an account's role lets a device do to the records, as the interface grants it:
// `proprietaire`, `gestionnaire` and `operateur` write, only the first two delete. Any
// other text, compared exactly (so "Lecteur" or " operateur" too), reads only.
struct DroitsRole {
  bool peutEcrire = false;
  bool peutSupprimer = false;
};

DroitsRole droitsDuRole(std::string_view role);

}  // namespace zivaro::lan
