#pragma once
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "etat/membres_json.hpp"

namespace zivaro::lan {

// An element of the LAN state's accounts, invitations or sessions, kept as the whole JSON
// value it was read or built as — unknown members and members of an unexpected type
// included — so that it goes back to the principal and into the state file exactly as it
// came. Each kind reads the members the server uses through its own accessors.
class ObjetEtat {
 public:
  ObjetEtat() = default;
  explicit ObjetEtat(nlohmann::json valeur) : valeur_(std::move(valeur)) {}

  const nlohmann::json& json() const { return valeur_; }
  bool estObjet() const { return valeur_.is_object(); }

 protected:
  // The member; null when missing or when this is not an object.
  nlohmann::json membre(const char* cle) const {
    return valeur_.is_object() ? valeur_.value(cle, nlohmann::json()) : nlohmann::json();
  }
  bool contient(const char* cle) const { return valeur_.is_object() && valeur_.contains(cle); }
  std::string texte(const char* cle) const { return texteMembre(valeur_, cle); }
  bool estTexte(const char* cle) const { return contient(cle) && valeur_[cle].is_string(); }
  bool vrai(const char* cle) const { return estVrai(valeur_, cle); }
  void fixer(const char* cle, nlohmann::json valeur) { valeur_[cle] = std::move(valeur); }

  nlohmann::json valeur_;
};

}  // namespace zivaro::lan
