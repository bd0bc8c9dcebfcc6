/*
 * Looks up, decompresses and labels the interface files compiled into the program. trouver
 * binary-searches the sorted span, and lire inflates one exact key with Brotli. servir tries
 * fallback keys through lire and types the first hit with typeContenu. entetesReponse turns a
 * Fichier into its content type plus the host security policy.
 */
#include "assets/table_assets.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "assets/politique_securite.hpp"
#include "compression/brotli.hpp"

namespace zivaro::assets {

// The span is not copied. The entries must outlive the table and already be sorted by chemin for
// trouver's binary search.
TableAssets::TableAssets(std::span<const Entree> entrees) : entrees_(entrees) {}

const Entree* TableAssets::trouver(std::string_view chemin) const {
  auto it = std::lower_bound(entrees_.begin(), entrees_.end(), chemin,
                             [](const Entree& e, std::string_view c) { return e.chemin < c; });
  // lower_bound gives the first key not less than chemin. The equality test turns a near miss such
  // as "/a.js" for "/a" into nullptr.
  return it != entrees_.end() && it->chemin == chemin ? &*it : nullptr;
}

std::optional<std::string> TableAssets::lire(std::string_view chemin) const {
  const Entree* e = trouver(chemin);
  if (!e) return std::nullopt;
  // A key whose bytes are not a valid Brotli stream also yields nullopt, just as a missing key
  // does.
  return compression::decompresserBrotli({reinterpret_cast<const char*>(e->donnees), e->taille});
}

std::optional<Fichier> TableAssets::servir(std::string_view chemin) const {
  std::string base(chemin);
  // For example, "/devis" tries "/devis", "/devis.html", "/devis/index.html", then "/index.html".
  // An unknown path is therefore answered with "/index.html" whenever that key exists.
  std::array<std::string, 4> essais{base, base + ".html", base + "/index.html", "/index.html"};
  for (auto& essai : essais) {
    if (auto contenu = lire(essai)) {
      // The type comes from the key that matched, not the request, so "/devis" served from
      // "/devis.html" is text/html.
      auto type = typeContenu(essai);
      return Fichier{std::move(essai), std::move(*contenu), type};
    }
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> entetesReponse(const Fichier& fichier) {
  return {{"Content-Type", std::string(fichier.typeContenu)}, {"Content-Security-Policy", std::string(politiqueHote)}};
}

std::string_view typeContenu(std::string_view chemin) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},
      {".gif", "image/gif"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".txt", "text/plain; charset=utf-8"},
      {".pdf", "application/pdf"},
      {".wasm", "application/wasm"},
  }};
  auto slash = chemin.rfind('/');
  // The extension is read from the last segment only, so "/a.b/c" has none and falls to
  // octet-stream.
  auto nom = slash == std::string_view::npos ? chemin : chemin.substr(slash + 1);
  auto point = nom.rfind('.');
  if (point != std::string_view::npos) {
    std::string ext(nom.substr(point));
    // Lower-cased before comparison, so ".PNG" matches ".png".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [e, t] : types) {
      if (e == ext) return t;
    }
  }
  return "application/octet-stream";
}

}  // namespace zivaro::assets
