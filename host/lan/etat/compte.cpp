/*
 * Gives an account its role fallback, swaps in first-access credentials, and builds the copy that
 * answers may show.
 */
#include "etat/compte.hpp"

namespace zivaro::lan {

nlohmann::json Compte::roleOuOperateur() const {
  return estTexte("role") ? membre("role") : nlohmann::json("operateur");
}

void Compte::remplacerAcces(const std::string& sel, const std::string& pin, const std::string& motDePasse) {
  fixer("sel_hex", sel);
  fixer("pin_hash_hex", pin);
  fixer("mot_de_passe_hash_hex", motDePasse);
  fixer("premier_acces", false);
}

nlohmann::json Compte::vuePublique() const {
  // Copied, so the account itself keeps its salt and digests; a value that is not an object passes
  // through unchanged.
  nlohmann::json vue = valeur_;
  if (vue.is_object()) {
    vue.erase("sel_hex");
    vue.erase("pin_hash_hex");
    vue.erase("mot_de_passe_hash_hex");
  }
  return vue;
}

}  // namespace zivaro::lan
