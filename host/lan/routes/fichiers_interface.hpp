#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "assets/table_assets.hpp"
#include "http/reponse_http.hpp"

namespace zivaro::lan {

// Content type of a served file by its ending, ASCII case ignored.
std::string_view typeContenuLan(std::string_view chemin);

// The asset table's files, each decompressed on its first request, and its gzip form
// (for plain-http devices, which cannot take Brotli) made from those bytes on its first
// request; both kept for the run. Safe to call from every connection thread.
class FichiersInterface {
 public:
  explicit FichiersInterface(const assets::TableAssets& assets) : assets_(assets) {}
  // Null for a key absent from the table.
  std::shared_ptr<const std::string> lire(const std::string& cle) const;
  // Null when the key is absent or gzip would not save a tenth of it (images, fonts).
  // Concurrent first requests wait for one compression.
  std::shared_ptr<const std::string> gzip(const std::string& cle) const;

 private:
  struct Formes {
    std::shared_ptr<const std::string> brut;
    std::once_flag gzipFait;
    std::shared_ptr<const std::string> gzip;
  };
  Formes* formes(const std::string& cle) const;

  const assets::TableAssets& assets_;
  mutable std::mutex verrou_;
  // Keys absent from the table are not kept: the map stays bounded by the table.
  mutable std::unordered_map<std::string, std::unique_ptr<Formes>> formes_;
};

// Answers a GET or HEAD outside the API: the interface's files from the asset table,
// the index page (marked for secondary devices) for every extension-less path. A file
// with a gzip form travels in it when the client accepts gzip.
Reponse repondreFichier(const FichiersInterface& fichiers, std::string_view chemin, bool gzipAccepte);

}  // namespace zivaro::lan
