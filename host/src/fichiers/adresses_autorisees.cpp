#include "fichiers/adresses_autorisees.hpp"

#include "fichiers/configuration.hpp"

namespace zivaro::fichiers {

bool adresseAutorisee(std::string_view adresse) {
  for (std::string_view prefixe : configuration::prefixesAutorises) {
    if (adresse.starts_with(prefixe)) return true;
  }
  return false;
}

}  // namespace zivaro::fichiers
