#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "etat/compte.hpp"
#include "etat/objet_etat.hpp"

namespace zivaro::lan {

// A signed-in device's session.
class Session : public ObjetEtat {
 public:
  using ObjetEtat::ObjetEtat;
  // A new session of `compte` opened at `maintenant` for 24 hours.
  static Session ouvrir(const std::string& jeton, const Compte& compte, const std::string& appareil,
                        std::uint64_t maintenant);

  // `token` is a text equal to `jeton`, compared in a time that does not depend on where
  // they differ.
  bool aJeton(std::string_view jeton) const;
  std::string jeton() const { return texte("token"); }
  nlohmann::json compteId() const { return membre("compte_id"); }
  // The name the device gave itself when it signed in, as the owner's screens show it.
  std::string appareil() const { return texte("device_label"); }
  bool revoquee() const { return vrai("revoquee"); }
  void revoquer() { fixer("revoquee", true); }
  // now − `derniere_activite_ms`, 0 when negative; a missing member counts as 0.
  std::uint64_t inactivite(std::uint64_t maintenant) const;
  void marquerActivite(std::uint64_t maintenant) { fixer("derniere_activite_ms", maintenant); }
  // `expire_le_ms`, 0 when missing or not a non-negative integer.
  std::uint64_t expireLeMs() const;
};

// Whether the session is past its 24 hours at `maintenant`: its `expire_le_ms` (0 when
// missing or not a non-negative integer) is smaller than now. The session check, the
// listings and the state file all go by this rule.
bool sessionExpiree(const Session& session, std::uint64_t maintenant);

// Not revoked, not expired, last activity at most 5 minutes ago.
bool sessionActive(const Session& session, std::uint64_t maintenant);

inline void to_json(nlohmann::json& j, const Session& s) { j = s.json(); }
inline void from_json(const nlohmann::json& j, Session& s) { s = Session(j); }

}  // namespace zivaro::lan
