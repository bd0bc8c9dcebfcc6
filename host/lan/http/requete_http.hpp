#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "http/limites.hpp"

namespace zivaro::lan {

struct Requete {
  std::string methode;      // upper-cased
  std::string chemin;       // percent-decoded
  std::string requete;      // raw query string
  std::string jeton;        // bearer token
  std::string hote;         // Host header, trimmed; empty when missing
  std::string origine;      // Origin header, trimmed; empty when missing
  std::string typeContenu;  // Content-Type header, trimmed; empty when missing
  // Field values as received, repeated lines joined by ", " as one list.
  std::string accepteEncodage;    // Accept-Encoding
  std::string siAucunCorrespond;  // If-None-Match
  std::size_t longueurDeclaree = 0;
  std::string corps;
  std::string adresseDistante;  // filled in by the server
};

// "+"? digits, capped at corpsMax; anything else, or an overflow, gives 0.
std::size_t lireLongueurContenu(std::string_view valeur);

// Builds a request from the bytes arriving on one connection, one request per connection.
class LecteurRequete {
 public:
  enum class Etat { Entete, Corps, Complete, Rejetee };

  // Adds received bytes; returns the state reached.
  Etat ajouter(std::string_view octets);
  // The peer stopped sending (end of stream, error or time-out): a request whose head is
  // complete is taken with the body that arrived; without a complete head it is rejected.
  Etat finFlux();

  Etat etat() const { return etat_; }
  Requete& requete() { return requete_; }

 private:
  bool analyserEntete(std::string_view entete);

  Etat etat_ = Etat::Entete;
  std::string tampon_;
  Requete requete_;
};

}  // namespace zivaro::lan
