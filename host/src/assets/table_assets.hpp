#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zivaro::assets {

// One file of the interface, Brotli-compressed, keyed "/" + its path in dist/. Brotli is
// the only stored form: the LAN server derives gzip for its plain-http clients at run time.
struct Entree {
  std::string_view chemin;
  const unsigned char* donnees;
  std::size_t taille;
};

struct Fichier {
  std::string chemin;  // the key actually served
  std::string contenu;
  std::string_view typeContenu;
};

class TableAssets {
 public:
  explicit TableAssets(std::span<const Entree> entrees);

  std::span<const Entree> entrees() const { return entrees_; }
  // Decompressed bytes of an exact key.
  std::optional<std::string> lire(std::string_view chemin) const;
  // The path itself, then path + ".html", path + "/index.html", then "/index.html".
  std::optional<Fichier> servir(std::string_view chemin) const;

 private:
  const Entree* trouver(std::string_view chemin) const;
  std::span<const Entree> entrees_;  // sorted by chemin
};

// The table compiled into this executable.
const TableAssets& tableAssets();

std::string_view typeContenu(std::string_view chemin);

// Headers of every answer served on the asset origin: the content type and the host
// security policy.
std::vector<std::pair<std::string, std::string>> entetesReponse(const Fichier& fichier);

}  // namespace zivaro::assets
