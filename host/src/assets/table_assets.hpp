#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zivaro::assets {

// One file of the interface, Brotli-compressed, keyed "/" + its path in dist/, with a
// gzip copy for the LAN server's clients when gzip makes it notably smaller.
struct Entree {
  std::string_view chemin;
  const unsigned char* donnees;
  std::size_t taille;
  const unsigned char* gzip = nullptr;
  std::size_t tailleGzip = 0;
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
  // The gzip copy of an exact key, as packed (empty: none).
  std::string_view gzip(std::string_view chemin) const;
  // The path itself, then path + ".html", path + "/index.html", then "/index.html".
  std::optional<Fichier> servir(std::string_view chemin) const;

 private:
  const Entree* trouver(std::string_view chemin) const;
  std::span<const Entree> entrees_;  // sorted by chemin
};

// Whether a gzip copy is worth its bytes: only when it saves a tenth of the file (not
// for images and fonts, already compressed).
inline bool copieGzipUtile(std::size_t brut, std::size_t gzip) { return gzip * 10 <= brut * 9; }

// The table compiled into this executable.
const TableAssets& tableAssets();

std::string_view typeContenu(std::string_view chemin);

// Headers of every answer served on the asset origin: the content type and the host
// security policy.
std::vector<std::pair<std::string, std::string>> entetesReponse(const Fichier& fichier);

}  // namespace zivaro::assets
