/*
 * Registers two bridge commands. One saves base64 content under the documents folder and may open
 * it; the other hands an address to the system only if it starts with an allowed prefix. The
 * one-argument overload binds the platform documents folder and system launcher, while the other
 * takes both as DependancesFichiers. Each handler captures its own copy of those dependencies,
 * sharing the launcher through the shared_ptr.
 */
#include "fichiers/commandes_fichiers.hpp"

#include <exception>
#include <string>

#include "fichiers/adresses_autorisees.hpp"
#include "fichiers/enregistrement.hpp"
#include "plateforme/documents.hpp"

namespace zivaro::fichiers {

void enregistrerCommandesFichiers(TableCommandes& table) {
  // The documents folder is looked up on each call, not once at registration.
  enregistrerCommandesFichiers(table, {[] { return plateforme::dossierDocuments(); },
                                       std::shared_ptr<plateforme::Lanceur>(plateforme::lanceurSysteme())});
}

void enregistrerCommandesFichiers(TableCommandes& table, DependancesFichiers dep) {
  table.ajouter({"enregistrer_fichier_local",
                 {{"dossierApp", TypeArgument::Chaine},
                  {"nomFichier", TypeArgument::Chaine},
                  {"contenuBase64", TypeArgument::Chaine},
                  {"ouvrirApres", TypeArgument::Booleen}},
                 [dep](const nlohmann::json& args) -> nlohmann::json {
                   // Any refusal (name, base64, folder, write) throws ErreurCommande before the
                   // viewer is considered.
                   const auto chemin = enregistrerFichierLocal(dep.dossierDocuments(),
                                                               args.at("dossierApp").get_ref<const std::string&>(),
                                                               args.at("nomFichier").get_ref<const std::string&>(),
                                                               args.at("contenuBase64").get_ref<const std::string&>());
                   if (args.at("ouvrirApres").get<bool>()) {
                     // The file is saved whatever the viewer does.
                     try {
                       // A failure to open is swallowed, so the command still answers the saved
                       // path.
                       dep.lanceur->ouvrirFichier(chemin);
                     } catch (const std::exception&) {
                     }
                   }
                   // The answer is the displayable form of the path, not the path object itself.
                   return plateforme::cheminAffichable(chemin);
                 }});

  table.ajouter(
      {"ouvrir_url_externe", {{"url", TypeArgument::Chaine}}, [dep](const nlohmann::json& args) -> nlohmann::json {
         const auto& url = args.at("url").get_ref<const std::string&>();
         // The check comes before the launcher is touched, so a refused address never reaches the
         // system.
         if (!adresseAutorisee(url)) throw ErreurCommande(messageAdresseRefusee);
         try {
           dep.lanceur->ouvrirAdresse(url);
         } catch (const std::exception& e) {
           // Launcher errors are rethrown as ErreurCommande with the library's message appended.
           throw ErreurCommande(std::string("Ouverture externe impossible : ") + e.what());
         }
         // A JSON null is the success answer, since there is no value to return.
         return nullptr;
       }});
}

}  // namespace zivaro::fichiers
