#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "etat/objet_etat.hpp"

namespace zivaro::lan {

// An invitation as the principal publishes it, with the status the server gives it.
class Invitation : public ObjetEtat {
 public:
  using ObjetEtat::ObjetEtat;

  // `code` is the text `code`, compared exactly.
  bool aCode(const std::string& code) const { return estObjet() && contient("code") && valeur_["code"] == code; }
  std::string statut() const { return texte("statut"); }
  void fixerStatut(const char* statut) { fixer("statut", statut); }
  nlohmann::json collaborateurId() const { return membre("collaborateur_id"); }
  // `identifiant` when a text.
  std::optional<std::string> identifiant() const;
  nlohmann::json expireLeMs() const { return membre("expire_le_ms"); }
  // Its code and expiry as one text: the same invitation across snapshots, and not a
  // later one that happens to draw the same code.
  std::string cle() const { return membre("code").dump() + ' ' + membre("expire_le_ms").dump(); }
};

// Whether the invitation is past its time at `maintenant`: `expire_le_ms` a number other
// than 0 smaller than now (negative and fractional ones included); 0, a missing member or
// one that is not a number never expires.
bool invitationEchue(const Invitation& invitation, std::uint64_t maintenant);

inline void to_json(nlohmann::json& j, const Invitation& i) { j = i.json(); }
inline void from_json(const nlohmann::json& j, Invitation& i) { i = Invitation(j); }

}  // namespace zivaro::lan
