#pragma once
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "etat/champs_registres.hpp"

namespace zivaro::lan {

struct RefusEnregistrement {
  int code;  // 400 for a value of the wrong type, 413 past a bound
  std::string erreur;
};

// A device's record as the register may store it: its `id`, its `est_exemple` mark when a
// boolean, and the register's fields, every other member dropped (the store's metadata is
// stamped afresh). A text field holds a text of at most texteChampMax characters; a number
// field (entier, montant, calcule) a number or a text that is one; any field may be
// empty (null or ""). The record as kept is at most enregistrementMax bytes of JSON. One
// value out of bounds refuses the whole record, with the field's name in the reason.
std::variant<nlohmann::json, RefusEnregistrement> enregistrementConforme(const Registre& registre,
                                                                         const nlohmann::json& record);

}  // namespace zivaro::lan
