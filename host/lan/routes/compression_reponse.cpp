#include "routes/compression_reponse.hpp"

#include "compression/gzip.hpp"

namespace zivaro::lan {
namespace {

// Level 6 (zlib's default) takes most of what 9 would save at a fraction of its time.
constexpr int niveauGzip = 6;

bool typeCompressible(std::string_view type) {
  return type.starts_with("application/json") || type.starts_with("text/html");
}

}  // namespace

void compresserReponse(Reponse& reponse, bool gzipAccepte) {
  if (reponse.code != 200 || !reponse.encodage.empty() || reponse.corps.size() < tailleCompressionMin ||
      !typeCompressible(reponse.type)) {
    return;
  }
  reponse.selonEncodage = true;
  if (!gzipAccepte) return;
  reponse.corps = compression::compresserGzip(reponse.corps, niveauGzip);
  reponse.encodage = "gzip";
}

}  // namespace zivaro::lan
