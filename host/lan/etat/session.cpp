/*
 * Builds a session as a JSON object and reads its token, activity and expiry back, with the free
 * checks that decide whether it still counts as active.
 */
#include "etat/session.hpp"

#include "etat/jeton_session.hpp"
#include "http/limites.hpp"

namespace zivaro::lan {

Session Session::ouvrir(const std::string& jeton, const Compte& compte, const std::string& appareil,
                        std::uint64_t maintenant) {
  // Creation and last activity both start at `maintenant`, while expiry is fixed once here: 1 000
  // + 86 400 000 gives 86 401 000, and marquerActivite later moves only `derniere_activite_ms`.
  return Session(nlohmann::json{{"token", jeton},
                                {"compte_id", compte.texteId()},
                                {"identifiant", compte.identifiant()},
                                {"nom_complet", compte.nomComplet()},
                                {"role", compte.roleOuOperateur()},
                                {"device_label", appareil},
                                {"cree_le_ms", maintenant},
                                {"derniere_activite_ms", maintenant},
                                {"expire_le_ms", maintenant + dureeSessionMs},
                                {"revoquee", false}});
}

bool Session::aJeton(std::string_view jeton) const {
  // The type check comes first because get_ref throws when the member is not a string.
  return estTexte("token") && egauxTempsConstant(valeur_["token"].get_ref<const std::string&>(), jeton);
}

std::uint64_t Session::inactivite(std::uint64_t maintenant) const {
  std::uint64_t derniere = 0;
  entierPositif(valeur_, "derniere_activite_ms", derniere);
  // A clock stepping back below the last activity gives 0 instead of wrapping the unsigned
  // subtraction.
  return maintenant > derniere ? maintenant - derniere : 0;
}

std::uint64_t Session::expireLeMs() const {
  std::uint64_t expire = 0;
  entierPositif(valeur_, "expire_le_ms", expire);
  return expire;
}

bool sessionExpiree(const Session& session, std::uint64_t maintenant) { return session.expireLeMs() < maintenant; }

bool sessionActive(const Session& session, std::uint64_t maintenant) {
  // Inactivity exactly equal to inactiviteMaxMs still passes, the same bound verifierSession
  // refuses only when exceeded.
  return session.estObjet() && !session.revoquee() && !sessionExpiree(session, maintenant) &&
         session.inactivite(maintenant) <= inactiviteMaxMs;
}

}  // namespace zivaro::lan
