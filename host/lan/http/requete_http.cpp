/*
 * Turns the bytes arriving on one connection into a Requete. ajouter keeps bytes in tampon_ until
 * the blank line that ends the head, analyserEntete then reads the request line and the few fields
 * used, and the body is collected into corps up to the declared length. finFlux settles a stream
 * that stops early. The state moves from Entete to Corps to Complete, or to Rejetee, and once
 * Complete or Rejetee further bytes are ignored.
 */
#include "http/requete_http.hpp"

#include <limits>

#include "http/texte.hpp"

namespace zivaro::lan {
namespace {

constexpr std::string_view finEntete = "\r\n\r\n";

// '\n' is not in the set because motSuivant only ever sees a single line, already cut at '\n'.
bool estEspace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The next whitespace-separated word of `ligne` from `pos`.
std::string_view motSuivant(std::string_view ligne, std::size_t& pos) {
  while (pos < ligne.size() && estEspace(ligne[pos])) ++pos;
  // When only spaces remain, debut equals the line's size and the word is empty, which
  // analyserEntete takes as a missing method or target.
  const std::size_t debut = pos;
  while (pos < ligne.size() && !estEspace(ligne[pos])) ++pos;
  return ligne.substr(debut, pos - debut);
}

// Lines ending in "\r\n" or in a bare "\n" give the same text.
std::string_view sansCrFinal(std::string_view ligne) {
  if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
  return ligne;
}

// A field's lines make one comma-separated list.
void joindre(std::string& liste, std::string_view valeur) {
  // An empty value adds nothing, so a blank repeated line leaves no stray ", " in the list.
  if (valeur.empty()) return;
  if (!liste.empty()) liste += ", ";
  liste += valeur;
}

}  // namespace

std::size_t lireLongueurContenu(std::string_view valeur) {
  if (!valeur.empty() && valeur.front() == '+') valeur.remove_prefix(1);
  if (valeur.empty()) return 0;
  std::size_t n = 0;
  for (char c : valeur) {
    if (c < '0' || c > '9') return 0;
    const auto chiffre = static_cast<std::size_t>(c - '0');
    // Stops before n * 10 + chiffre would pass the size_t maximum, so a very long run of digits
    // gives 0 rather than wrapping round.
    if (n > (std::numeric_limits<std::size_t>::max() - chiffre) / 10) return 0;
    n = n * 10 + chiffre;
  }
  // Example: "+42" gives 42, "4a" or "" gives 0, and any value above corpsMax is cut down to
  // corpsMax.
  return n > corpsMax ? corpsMax : n;
}

// Only the first two words of the request line are read; anything after the target, such as the
// HTTP version, is ignored.
bool LecteurRequete::analyserEntete(std::string_view entete) {
  std::size_t fin = entete.find('\n');
  std::string_view ligne = sansCrFinal(entete.substr(0, fin));
  std::size_t pos = 0;
  std::string_view methode = motSuivant(ligne, pos);
  std::string_view cible = motSuivant(ligne, pos);
  if (methode.empty() || cible.empty()) return false;

  requete_.methode = std::string(methode);
  for (char& c : requete_.methode) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // The path before '?' is percent-decoded, but the query stays raw so that its '&' and '='
  // separators keep their meaning for parametreRequete.
  const std::size_t question = cible.find('?');
  requete_.chemin = decoderPourcent(cible.substr(0, question));
  if (question != std::string_view::npos) requete_.requete = std::string(cible.substr(question + 1));

  std::string_view autorisation, longueur, hote;
  bool avecLongueur = false;
  // Walks the remaining lines; the last one may have no '\n', which the npos length handles.
  while (fin != std::string_view::npos) {
    const std::size_t debut = fin + 1;
    fin = entete.find('\n', debut);
    ligne = sansCrFinal(entete.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
    const std::size_t deuxPoints = ligne.find(':');
    if (deuxPoints == std::string_view::npos) continue;
    // Field names are matched lower-cased and trimmed, so "Content-Length :" and "content-length:"
    // both count.
    const std::string nom = minusculesAscii(rogner(ligne.substr(0, deuxPoints)));
    const std::string_view valeur = rogner(ligne.substr(deuxPoints + 1));
    // For single-valued fields the last line seen wins; only Accept-Encoding and If-None-Match
    // join their lines.
    if (nom == "authorization") {
      autorisation = valeur;
    } else if (nom == "content-length") {
      longueur = valeur;
      avecLongueur = true;
    } else if (nom == "host") {
      hote = valeur;
    } else if (nom == "origin") {
      requete_.origine = std::string(valeur);
    } else if (nom == "content-type") {
      requete_.typeContenu = std::string(valeur);
    } else if (nom == "accept-encoding") {
      joindre(requete_.accepteEncodage, valeur);
    } else if (nom == "if-none-match") {
      joindre(requete_.siAucunCorrespond, valeur);
    }
  }
  // The token is whatever follows the 7-byte "Bearer " prefix, trimmed: "Bearer  abc " gives
  // "abc". Other schemes leave jeton empty.
  if (autorisation.size() > 6 && (autorisation.starts_with("Bearer ") || autorisation.starts_with("bearer "))) {
    requete_.jeton = std::string(rogner(autorisation.substr(7)));
  }
  requete_.hote = std::string(hote);
  // A missing Content-Length means an empty body, and a malformed one gives 0 too.
  requete_.longueurDeclaree = avecLongueur ? lireLongueurContenu(longueur) : 0;
  return true;
}

LecteurRequete::Etat LecteurRequete::ajouter(std::string_view octets) {
  if (etat_ == Etat::Corps) {
    // manque is the number of bytes still expected; substr clamps, so bytes beyond the declared
    // length are dropped.
    const std::size_t manque = requete_.longueurDeclaree - requete_.corps.size();
    requete_.corps.append(octets.substr(0, manque));
    if (requete_.corps.size() == requete_.longueurDeclaree) etat_ = Etat::Complete;
    return etat_;
  }
  if (etat_ != Etat::Entete) return etat_;

  // Only the last three bytes already held can start the end of the head.
  const std::size_t depuis = tampon_.size() < 3 ? 0 : tampon_.size() - 3;
  tampon_.append(octets);
  const std::size_t pos = tampon_.find(finEntete, depuis);
  if (pos == std::string::npos) {
    // A head that is still unterminated past enteteMax is rejected instead of being buffered
    // without bound.
    if (tampon_.size() > enteteMax) etat_ = Etat::Rejetee;
    return etat_;
  }
  if (!analyserEntete(std::string_view(tampon_).substr(0, pos))) {
    etat_ = Etat::Rejetee;
    return etat_;
  }
  // Whatever followed the blank line in the same read is the start of the body.
  std::string_view reste = std::string_view(tampon_).substr(pos + finEntete.size());
  requete_.corps.assign(reste.substr(0, requete_.longueurDeclaree));
  // Once the head is parsed, the body goes straight into corps, so the buffer's memory is
  // released.
  tampon_.clear();
  tampon_.shrink_to_fit();
  // With no Content-Length, longueurDeclaree is 0 and the request is Complete at once.
  etat_ = requete_.corps.size() == requete_.longueurDeclaree ? Etat::Complete : Etat::Corps;
  return etat_;
}

// Corps becomes Complete with the partial body, Entete becomes Rejetee, and Complete or Rejetee
// stay as they are.
LecteurRequete::Etat LecteurRequete::finFlux() {
  if (etat_ == Etat::Corps) etat_ = Etat::Complete;
  if (etat_ == Etat::Entete) etat_ = Etat::Rejetee;
  return etat_;
}

}  // namespace zivaro::lan
