#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "entree_pont_stdio.hpp"
#include "fenetre/contexte_application.hpp"
#include "fenetre/fenetre.hpp"
#include "fichiers/commandes_fichiers.hpp"
#include "identite.hpp"
#include "plateforme/dossiers.hpp"
#include "plateforme/fil_demarrage.hpp"
#include "runtime/wifi_runtime.hpp"

namespace {

constexpr std::string_view aide =
    "Usage : zivaro-orbelle [option]\n"
    "  (sans option)    ouvre la fenêtre de l'application\n"
    "  --pont-stdio     sans fenêtre : une commande JSON par ligne sur l'entrée standard,\n"
    "                   une réponse JSON par ligne sur la sortie standard\n"
    "  --automation     fenêtre pilotée par WebKitWebDriver (tests de bout en bout)\n"
    "  --mesurer-demarrage\n"
    "                   ouvre la fenêtre, affiche les instants (ms depuis 1970) du premier\n"
    "                   appel du pont et du premier écran peint, puis quitte\n"
    "  --impression-fichier CHEMIN\n"
    "                   imprime dans ce fichier PDF au lieu d'ouvrir la\n"
    "                   boîte d'impression (tests de bout en bout)\n"
    "  --version        affiche la version\n"
    "  --aide           affiche cette aide\n";

[[noreturn]] void echecDemarrage(const std::string& cause) {
  std::cerr << "Erreur au démarrage de l'application ZIVARO: " << cause << std::endl;
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  bool pontStdio = false;
  zivaro::OptionsFenetre options;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--pont-stdio") {
      pontStdio = true;
    } else if (a == "--automation") {
      options.automatisation = true;
    } else if (a == "--mesurer-demarrage") {
      options.mesurerDemarrage = true;
    } else if (a == "--impression-fichier" && i + 1 < argc) {
      options.fichierImpression = std::filesystem::absolute(argv[++i]);
    } else if (a == "--version") {
      std::cout << zivaro::identite::nom << ' ' << zivaro::identite::version << '\n';
      return 0;
    } else if (a == "--aide" || a == "--help" || a == "-h") {
      std::cout << aide;
      return 0;
    } else {
      std::cerr << "Option inconnue : " << a << "\n" << aide;
      return 2;
    }
  }

  const auto& assets = zivaro::assets::tableAssets();
  zivaro::lan::WifiRuntime wifi(assets, zivaro::plateforme::dossierDonneesLocales());
  zivaro::TableCommandes table;
  zivaro::fichiers::enregistrerCommandesFichiers(table);
  zivaro::lan::enregistrerCommandesWifi(table, wifi);
  if (pontStdio) return zivaro::executerSansFenetre(table);

  options.travauxAvantFermeture = [&wifi] { return wifi.enMarche(); };

  std::optional<zivaro::ContexteApplication> contexte;
  std::string erreur;
  bool lance = zivaro::plateforme::executerSurFilDedie(8u << 20, [&] {
    try {
      contexte = zivaro::construireContexte(assets);
    } catch (const std::exception& e) {
      erreur = e.what();
    }
  });
  if (!lance) {
    std::cerr << "unable to create thread with 8MiB stack" << std::endl;
    return 1;
  }
  if (!contexte) echecDemarrage(erreur);
  try {
    zivaro::executerFenetre(table, *contexte, options);
  } catch (const std::exception& e) {
    echecDemarrage(e.what());
  }
  return 0;
}
