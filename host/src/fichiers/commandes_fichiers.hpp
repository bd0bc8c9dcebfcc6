#pragma once
#include "pont/table_commandes.hpp"

namespace zivaro::fichiers {

// Registers enregistrer_fichier_local and ouvrir_url_externe on the bridge's table.
void enregistrerCommandesFichiers(TableCommandes& table);

}  // namespace zivaro::fichiers
