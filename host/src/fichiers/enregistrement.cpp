#include "fichiers/enregistrement.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "fichiers/base64_souple.hpp"
#include "fichiers/nom_fichier.hpp"
#include "pont/table_commandes.hpp"

namespace zivaro::fichiers {
namespace {

[[noreturn]] void echecEcriture(int code) {
  throw ErreurCommande(std::string("Écriture fichier impossible : ") + std::strerror(code));
}

void ecrire(const std::filesystem::path& chemin, const std::string& octets) {
  std::FILE* f = std::fopen(chemin.c_str(), "wb");
  if (!f) echecEcriture(errno);
  if (!octets.empty() && std::fwrite(octets.data(), 1, octets.size(), f) != octets.size()) {
    int code = errno;
    std::fclose(f);
    echecEcriture(code);
  }
  // Closing flushes: a full disk shows up here.
  if (std::fclose(f) != 0) echecEcriture(errno);
}

}  // namespace

std::filesystem::path enregistrerFichierLocal(const std::filesystem::path& documents, std::string_view dossierApp,
                                              std::string_view nomFichier, std::string_view contenuBase64) {
  const std::string dossier = nettoyerNomFichier(dossierApp, "ZIVARO");
  const std::string nom = nettoyerNomFichier(nomFichier, "document-zivaro.pdf");
  const auto octets = decoderBase64Souple(contenuBase64);
  if (!octets) throw ErreurCommande("Caractère base64 invalide");

  const std::filesystem::path cheminDossier = documents / dossier;
  std::error_code ec;
  std::filesystem::create_directories(cheminDossier, ec);
  if (ec) throw ErreurCommande("Création dossier impossible : " + ec.message());

  const std::filesystem::path chemin = cheminDossier / nom;
  ecrire(chemin, *octets);
  return chemin;
}

}  // namespace zivaro::fichiers
