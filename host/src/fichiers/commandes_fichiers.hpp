#pragma once
#include <filesystem>
#include <functional>
#include <memory>

#include "plateforme/lanceur.hpp"
#include "pont/table_commandes.hpp"

namespace zivaro::fichiers {

// What the two commands reach outside the process.
struct DependancesFichiers {
  std::function<std::filesystem::path()> dossierDocuments;
  std::shared_ptr<plateforme::Lanceur> lanceur;
};

inline constexpr const char* messageAdresseRefusee =
    "Adresse non autorisée : seule l'ouverture volontaire de WhatsApp ou des pages de ZIVARO est permise.";

// Registers enregistrer_fichier_local and ouvrir_url_externe on the bridge's table.
void enregistrerCommandesFichiers(TableCommandes& table);
void enregistrerCommandesFichiers(TableCommandes& table, DependancesFichiers dependances);

}  // namespace zivaro::fichiers
