#include "fichiers/commandes_fichiers.hpp"

namespace zivaro::fichiers {

void enregistrerCommandesFichiers(TableCommandes&) {}

}  // namespace zivaro::fichiers
