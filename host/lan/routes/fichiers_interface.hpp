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

// The asset table's files, each decompressed once on its first request.
class FichiersInterface {
 public:
  explicit FichiersInterface(const assets::TableAssets& assets) : assets_(assets) {}
  std::shared_ptr<const std::string> lire(const std::string& cle) const;
  // The gzip copy packed at build time (empty: none).
  std::string_view gzip(const std::string& cle) const { return assets_.gzip(cle); }

 private:
  const assets::TableAssets& assets_;
  mutable std::mutex verrou_;
  mutable std::unordered_map<std::string, std::shared_ptr<const std::string>> decompresses_;
};

// Answers a GET or HEAD outside the API: the interface's files from the asset table,
// the index page (marked for secondary devices) for every extension-less path. A file
// with a gzip copy travels as that copy when the client accepts gzip.
Reponse repondreFichier(const FichiersInterface& fichiers, std::string_view chemin, bool gzipAccepte);

}  // namespace zivaro::lan
