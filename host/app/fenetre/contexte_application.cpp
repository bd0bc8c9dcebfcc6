/*
 * Fills the window's static definition and keeps a pointer to the asset table, which must outlive
 * the context. Throws when /index.html is missing; a missing icon leaves icone empty.
 */
#include "fenetre/contexte_application.hpp"

#include <stdexcept>

#include "assets/politique_securite.hpp"
#include "identite.hpp"

namespace zivaro {

ContexteApplication construireContexte(const assets::TableAssets& assets) {
  ContexteApplication c;
  c.fenetre.titre = identite::nom;
  c.fenetre.document = std::string(assets::origineAssets) + "/" + std::string(identite::documentEntree);
  c.assets = &assets;
  if (!assets.lire("/index.html")) throw std::runtime_error("index.html absent de la table des assets");
  c.icone = assets.lire("/icon-256.png").value_or("");
  return c;
}

}  // namespace zivaro
