/*
 * Saves decoded content under the documents folder. Names are cleaned, the base64 decoded, names
 * checked against Windows reserved forms, the folder created, then the file written through
 * FichierSortie. Every refusal on these steps becomes an ErreurCommande with French text.
 */
#include "fichiers/enregistrement.hpp"

#include <string>
#include <system_error>

#include "fichiers/base64_souple.hpp"
#include "fichiers/nom_fichier.hpp"
#include "plateforme/fichier_sortie.hpp"
#include "pont/table_commandes.hpp"

namespace zivaro::fichiers {
namespace {

void ecrire(const std::filesystem::path& chemin, const std::string& octets) {
  try {
    // If any of the three steps raises system_error, it is rethrown as ErreurCommande carrying the
    // code's message.
    auto fichier = plateforme::FichierSortie::remplacer(chemin);
    fichier.ecrire(octets);
    fichier.fermer();
  } catch (const std::system_error& e) {
    throw ErreurCommande("Écriture fichier impossible : " + e.code().message());
  }
}

}  // namespace

std::filesystem::path enregistrerFichierLocal(const std::filesystem::path& documents, std::string_view dossierApp,
                                              std::string_view nomFichier, std::string_view contenuBase64) {
  const std::string dossier = nettoyerNomFichier(dossierApp, "ZIVARO");
  const std::string nom = nettoyerNomFichier(nomFichier, "document-zivaro.pdf");
  const auto octets = decoderBase64Souple(contenuBase64);
  if (!octets) throw ErreurCommande("Caractère base64 invalide");

  // Cleaned names can still be refused: "CON.pdf" survives cleaning, and "a ." cleans to "a " with
  // a trailing space.
  if (auto raison = nomRefuseParWindows(dossier)) throw ErreurCommande("Création dossier impossible : " + *raison);
  if (auto raison = nomRefuseParWindows(nom)) throw ErreurCommande("Écriture fichier impossible : " + *raison);

  const std::filesystem::path cheminDossier = documents / dossier;
  std::error_code ec;
  // create_directories leaves ec clear when the folder already exists, so a second save into it
  // works.
  std::filesystem::create_directories(cheminDossier, ec);
  if (ec) throw ErreurCommande("Création dossier impossible : " + ec.message());

  const std::filesystem::path chemin = cheminDossier / nom;
  ecrire(chemin, *octets);
  return chemin;
}

}  // namespace zivaro::fichiers
