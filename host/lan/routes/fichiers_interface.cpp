/*
 * Serves the built interface. FichiersInterface keeps, for each key requested, a Formes holding
 * the raw bytes and a gzip form made once. repondreFichier sends extension-less paths to the index
 * page, with the marker meta inserted, and other paths to a file, in gzip when the client accepts
 * it and a gzip form exists. formes_ is guarded by verrou_. Entries are held by unique_ptr and
 * never erased here, so the Formes pointers handed out stay valid.
 */
#include "routes/fichiers_interface.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "compression/gzip.hpp"
#include "http/texte.hpp"

namespace zivaro::lan {
namespace {

// Made once per file and run: the smallest gzip is worth its few milliseconds.
constexpr int niveauGzip = 9;

// Whether gzip is worth sending: only when it saves a tenth of the file (not for images
// and fonts, already compressed).
bool gzipUtile(std::size_t brut, std::size_t gzip) { return gzip * 10 <= brut * 9; }

constexpr std::string_view marqueur = R"(<meta name="zivaro-wifi-host" content="1" />)";

Reponse pageIndex(const FichiersInterface& fichiers) {
  auto contenu = fichiers.lire("/index.html");
  if (!contenu) return {404, std::string(typeTexte), "index.html introuvable"};
  // Made valid UTF-8 because it is served with charset=utf-8.
  std::string texte = utf8Valide(*contenu);
  constexpr std::string_view finHead = "</head>";
  std::string marque;
  marque.reserve(texte.size() + marqueur.size());
  std::size_t depuis = 0;
  // The marker goes before every "</head>": "<head></head>" becomes "<head><meta …/></head>".
  for (std::size_t pos; (pos = texte.find(finHead, depuis)) != std::string::npos; depuis = pos + finHead.size()) {
    marque.append(texte, depuis, pos - depuis).append(marqueur).append(finHead);
  }
  marque.append(texte, depuis);
  // depuis stays 0 only when no "</head>" was found; the marker is then appended at the end.
  if (depuis == 0) marque.append(marqueur);
  return {200, "text/html; charset=utf-8", std::move(marque)};
}

}  // namespace

FichiersInterface::Formes* FichiersInterface::formes(const std::string& cle) const {
  {
    std::lock_guard verrou(verrou_);
    if (auto it = formes_.find(cle); it != formes_.end()) return it->second.get();
  }
  // The lookup and the insertion each take the lock, but decompression runs between them without
  // it.
  auto contenu = assets_.lire(cle);  // outside the lock: other files go on being served
  if (!contenu) return nullptr;
  auto nouvelles = std::make_unique<Formes>();
  nouvelles->brut = std::make_shared<const std::string>(std::move(*contenu));
  std::lock_guard verrou(verrou_);
  // If two threads both missed, try_emplace keeps the first entry inserted, so both get the same
  // Formes and the later copy is discarded.
  return formes_.try_emplace(cle, std::move(nouvelles)).first->second.get();
}

std::shared_ptr<const std::string> FichiersInterface::lire(const std::string& cle) const {
  const Formes* f = formes(cle);
  return f ? f->brut : nullptr;
}

std::shared_ptr<const std::string> FichiersInterface::gzip(const std::string& cle) const {
  Formes* f = formes(cle);
  if (!f) return nullptr;
  // The try sits inside the lambda, so a failed compression still completes call_once. It is not
  // retried, and gzip stays null.
  std::call_once(f->gzipFait, [f] {
    try {
      std::string compresse = compression::compresserGzip(*f->brut, niveauGzip);
      if (gzipUtile(f->brut->size(), compresse.size())) {
        f->gzip = std::make_shared<const std::string>(std::move(compresse));
      }
    } catch (const std::runtime_error&) {
      // zlib out of memory: the file goes on travelling as it is.
    }
  });
  return f->gzip;
}

std::string_view typeContenuLan(std::string_view chemin) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "application/javascript; charset=utf-8"},
      {".mjs", "application/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".json", "application/json; charset=utf-8"},
      {".woff2", "font/woff2"},
      {".ico", "image/x-icon"},
  }};
  // Only the last 6 bytes are checked, the length of ".woff2". "/A/LOGO.PNG" gives "go.png", which
  // matches ".png".
  const std::string fin = minusculesAscii(chemin.substr(chemin.size() < 6 ? 0 : chemin.size() - 6));
  for (const auto& [extension, type] : types) {
    if (fin.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

Reponse repondreFichier(const FichiersInterface& fichiers, std::string_view chemin, bool gzipAccepte) {
  // The root and the team-join routes always get the index page.
  if (chemin == "/" || chemin == "/rejoindre-equipe" || chemin.starts_with("/rejoindre-equipe/")) {
    return pageIndex(fichiers);
  }
  const std::size_t barre = chemin.rfind('/');
  const std::string_view segment = barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
  // A last segment without a dot is taken as a client-side route and answered with the index page.
  if (segment.find('.') == std::string_view::npos) return pageIndex(fichiers);

  std::string_view relatif = chemin;
  while (relatif.starts_with('/')) relatif.remove_prefix(1);
  // A path containing ".." is never looked up and ends in 404.
  if (relatif.find("..") == std::string_view::npos) {
    // The table is keyed "/" + the path inside the built interface.
    const std::string cle = "/" + std::string(relatif);
    // Asked for whatever the client accepts: whether a gzip form exists decides Vary.
    if (const auto gzip = fichiers.gzip(cle)) {
      // Vary is set in both branches because a gzip form exists, so the body differs by
      // Accept-Encoding.
      Reponse reponse{.code = 200, .type = std::string(typeContenuLan(chemin)), .selonEncodage = true};
      if (gzipAccepte) {
        reponse.corps = *gzip;
        reponse.encodage = "gzip";
      } else {
        // gzip found this key, so its Formes is cached and lire returns non-null.
        reponse.corps = *fichiers.lire(cle);
      }
      return reponse;
    }
    // Without a gzip form (an absent key, or too little saving) the raw bytes go out, with no
    // dependence on Accept-Encoding.
    if (auto contenu = fichiers.lire(cle)) return {200, std::string(typeContenuLan(chemin)), *contenu};
  }
  return {404, std::string(typeTexte), "Not Found"};
}

}  // namespace zivaro::lan
