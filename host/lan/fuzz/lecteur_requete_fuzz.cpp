// libFuzzer target: the bytes a peer can send, fed to the request reader in chunks of
// varying sizes, then the body read as JSON and the negotiated fields parsed the way the
// routes read them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "http/corps_json.hpp"
#include "http/negociation.hpp"
#include "http/requete_http.hpp"
#include "http/texte.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  if (taille == 0) return 0;
  // The first byte chooses the chunk size, as the network would.
  const std::size_t morceau = 1 + donnees[0] % zivaro::lan::tailleMorceau;
  std::string_view reste(reinterpret_cast<const char*>(donnees + 1), taille - 1);

  zivaro::lan::LecteurRequete lecteur;
  using Etat = zivaro::lan::LecteurRequete::Etat;
  while (!reste.empty() && (lecteur.etat() == Etat::Entete || lecteur.etat() == Etat::Corps)) {
    const std::size_t n = reste.size() < morceau ? reste.size() : morceau;
    lecteur.ajouter(reste.substr(0, n));
    reste.remove_prefix(n);
  }
  if (lecteur.finFlux() != Etat::Complete) return 0;

  const auto& r = lecteur.requete();
  if (r.methode.empty() || r.corps.size() > r.longueurDeclaree || r.longueurDeclaree > zivaro::lan::corpsMax) {
    std::abort();
  }
  // Decoded paths are valid UTF-8: decoding them again as UTF-8 changes nothing.
  if (zivaro::lan::utf8Valide(r.chemin) != r.chemin) std::abort();
  (void)zivaro::lan::lireCorpsJson(r.corps);
  (void)zivaro::lan::decoderPourcent(r.requete);
  (void)zivaro::lan::accepteGzip(r.accepteEncodage);
  // Any list naming a tag matches it, whatever follows.
  if (!zivaro::lan::etiquetteCorrespond("\"t\", " + r.siAucunCorrespond, "\"t\"")) std::abort();
  (void)zivaro::lan::etiquetteCorrespond(r.siAucunCorrespond, "\"t\"");
  return 0;
}
