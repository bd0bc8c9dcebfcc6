#pragma once
#include <webkit2/webkit2.h>

#include "pont/table_commandes.hpp"

namespace zivaro {

// Start-up measurement: the page makes one bridge call as early as it can, then another
// once its first face (lock screen or owner set-up) is painted. Each prints its
// wall-clock instant in ms since 1970 on stdout ("pont_epoch_ms=", "ecran_epoch_ms=");
// the second ends the event loop.
void enregistrerCommandesMesure(TableCommandes& table);

// Injected after the bridge script, which it uses.
void injecterMesureDemarrage(WebKitUserContentManager* contenu);

}  // namespace zivaro
