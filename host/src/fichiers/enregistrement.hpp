#pragma once
#include <filesystem>
#include <string_view>

namespace zivaro::fichiers {

// Writes the decoded content as documents/<cleaned folder>/<cleaned name>, replacing
// a file of that name, and answers its path. Throws ErreurCommande with the page's
// French text; bad base64 fails before any folder or file is made.
std::filesystem::path enregistrerFichierLocal(const std::filesystem::path& documents, std::string_view dossierApp,
                                              std::string_view nomFichier, std::string_view contenuBase64);

}  // namespace zivaro::fichiers
