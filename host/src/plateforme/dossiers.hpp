#pragma once
#include <filesystem>

namespace zivaro::plateforme {

// Per-user local application data; the LAN state and the web view's storage live below
// it. Linux: LOCALAPPDATA when set, else the XDG data directory. Windows: LOCALAPPDATA
// read as UTF-16, or an empty path when it is not set (then nothing is kept).
std::filesystem::path dossierDonneesLocales();

}  // namespace zivaro::plateforme
