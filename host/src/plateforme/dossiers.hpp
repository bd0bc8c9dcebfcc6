#pragma once
#include <filesystem>

namespace zivaro::plateforme {

// Per-user local application data: LOCALAPPDATA when set (as on Windows), else the
// XDG data directory. The LAN state and the web view's storage live below it.
std::filesystem::path dossierDonneesLocales();

}  // namespace zivaro::plateforme
