/*
 * Registers imprimer_page_html with three string arguments and forwards them to the given
 * Impression. Only an orientation exactly equal to "landscape" prints in landscape; any other
 * string prints portrait. The command answers JSON null.
 */
#include "fenetre/commande_impression.hpp"

#include <utility>

namespace zivaro {

void enregistrerCommandeImpression(TableCommandes& table, Impression imprimer) {
  table.ajouter(
      {"imprimer_page_html",
       {{"html", TypeArgument::Chaine}, {"nomTravail", TypeArgument::Chaine}, {"orientation", TypeArgument::Chaine}},
       [imprimer = std::move(imprimer)](const nlohmann::json& args) {
         imprimer(args.at("html").get<std::string>(), args.at("nomTravail").get<std::string>(),
                  args.at("orientation").get<std::string>() == "landscape");
         return nlohmann::json(nullptr);
       }});
}

}  // namespace zivaro
