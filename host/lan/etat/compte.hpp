#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "etat/droits_role.hpp"
#include "etat/objet_etat.hpp"

namespace zivaro::lan {

// An account as the principal publishes it: the owner's or a collaborator's.
class Compte : public ObjetEtat {
 public:
  using ObjetEtat::ObjetEtat;

  // `id` as it is, null when missing: sessions point to it through `compte_id`.
  nlohmann::json id() const { return membre("id"); }
  std::string texteId() const { return texte("id"); }
  // `identifiant` as stored ("" when not a text); sign-in compares it lower-cased.
  std::string identifiant() const { return texte("identifiant"); }
  bool identifiantEstTexte() const { return estTexte("identifiant"); }
  std::string nomComplet() const { return texte("nom_complet"); }
  // `role` when a text, else "operateur" (what sessions and answers carry).
  nlohmann::json roleOuOperateur() const;
  // The rights of `role`; an account without a text role reads only.
  DroitsRole droits() const { return droitsDuRole(estTexte("role") ? texte("role") : std::string()); }
  bool actif() const { return vrai("actif"); }
  bool premierAcces() const { return vrai("premier_acces"); }

  std::string selHex() const { return texte("sel_hex"); }
  std::string pinHashHex() const { return texte("pin_hash_hex"); }
  std::string motDePasseHashHex() const { return texte("mot_de_passe_hash_hex"); }
  bool aMotDePasse() const { return !motDePasseHashHex().empty(); }
  // The first access's new salt and digests; `premier_acces` becomes false.
  void remplacerAcces(const std::string& sel, const std::string& pin, const std::string& motDePasse);

  // The account without its salt and digests: what answers carry.
  nlohmann::json vuePublique() const;
};

inline void to_json(nlohmann::json& j, const Compte& c) { j = c.json(); }
inline void from_json(const nlohmann::json& j, Compte& c) { c = Compte(j); }

}  // namespace zivaro::lan
