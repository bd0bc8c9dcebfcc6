#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "etat/etat_wifi.hpp"

namespace zivaro::lan {

// dossierDonnees / "ZIVARO" / <cleaned identifiant_paquet> / "wifi_state.json";
// empty (no state file) when dossierDonnees is empty.
std::filesystem::path cheminFichierEtat(const std::filesystem::path& dossierDonnees,
                                        const std::string& identifiantPaquet);

// {"applied_op_uuids":…,"revision":…,"sessions":…,"op_uuids_sessions":…,"mutations":…} —
// the specified members first in their order; then each live session's operation ids, and
// the queue, so that accepted writes survive a restart and are not applied twice after it.
std::string texteFichierEtat(const EtatWifi& etat);

// Writes through a temporary file renamed over the old one, so the file is never seen
// half-written and a failed write leaves the previous one whole. The missing folders and
// the file are created open to their owner only (0700, 0600). A failure throws
// std::system_error (std::filesystem::filesystem_error included).
void ecrireFichierEtat(const std::filesystem::path& chemin, const std::string& texte);

// Applies a state file to the state: sessions neither revoked nor expired (by the rule of
// the session check), the operation ids (shared, and of the sessions kept), a larger revision, and the queue when
// `restaurerQueue` (returns true when it did).
// A missing, unreadable or invalid file changes nothing.
bool lireFichierEtat(EtatWifi& etat, const std::filesystem::path& chemin, std::uint64_t maintenant,
                     bool restaurerQueue);

}  // namespace zivaro::lan
