#pragma once
#include <string>

#include "assets/table_assets.hpp"

namespace zivaro {

struct DefinitionFenetre {
  std::string libelle = "main";
  std::string titre;
  int largeur = 1200;
  int hauteur = 800;
  int largeurMin = 360;
  int hauteurMin = 560;
  std::string document;  // entry document, on the asset origin
};

// Everything static the window needs, prepared before it is created.
struct ContexteApplication {
  DefinitionFenetre fenetre;
  std::string icone;  // PNG bytes of the application icon
  const assets::TableAssets* assets = nullptr;
};

ContexteApplication construireContexte(const assets::TableAssets& assets);

}  // namespace zivaro
