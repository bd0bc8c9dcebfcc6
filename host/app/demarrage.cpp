/*
 * Parses the command line, builds the command table that both front ends share, then either runs
 * the stdio bridge or builds the window context on a dedicated thread and runs the window. The
 * version and help options return 0 at once, and an unknown option returns 2. Any start-up failure
 * on the window path ends the process with status 1 through echecDemarrage. The LAN runtime and
 * its commands are put in the table before the mode is chosen, so both modes have them.
 */
#include "demarrage.hpp"

#include <cstdlib>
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

namespace zivaro {
namespace {

#ifdef _WIN32
constexpr std::string_view optionsFenetre =
    "  --sans-dialogue  une erreur de démarrage (runtime WebView2 absent) s'écrit sur la\n"
    "                   sortie standard au lieu d'une boîte de dialogue (tests)\n";
#else
// These options exist only where the GTK window handles them; afficherAide splices in whichever
// block this platform compiled.
constexpr std::string_view optionsFenetre =
    "  --automation     fenêtre pilotée par WebKitWebDriver (tests de bout en bout)\n"
    "  --mesurer-demarrage\n"
    "                   ouvre la fenêtre, affiche les instants (ms depuis 1970) du premier\n"
    "                   appel du pont et du premier écran peint, puis quitte\n";
#endif

void afficherAide(std::ostream& sortie) {
  sortie << "Usage : zivaro-orbelle [option]\n"
            "  (sans option)    ouvre la fenêtre de l'application\n"
            "  --pont-stdio     sans fenêtre : une commande JSON par ligne sur l'entrée standard,\n"
            "                   une réponse JSON par ligne sur la sortie standard\n"
         << optionsFenetre
         << "  --impression-fichier CHEMIN\n"
            "                   imprime dans ce fichier PDF au lieu d'ouvrir la\n"
            "                   boîte d'impression (tests de bout en bout)\n"
            "  --version        affiche la version\n"
            "  --aide           affiche cette aide\n";
}

// Never returns, because std::exit(1) ends the process, which is why the catch in demarrer needs
// no return after calling it.
[[noreturn]] void echecDemarrage(const std::string& cause) {
  std::cerr << "Erreur au démarrage de l'application ZIVARO: " << cause << std::endl;
  std::exit(1);
}

// Paths given in UTF-8, whatever the system's narrow code page.
std::filesystem::path cheminUtf8(const std::string& texte) {
  // Reads the bytes as UTF-8 through u8string rather than the narrow code page, and resolves the
  // path against the current directory at parse time.
  return std::filesystem::absolute(std::filesystem::path(std::u8string(texte.begin(), texte.end())));
}

}  // namespace

int demarrer(std::span<const std::string> arguments) {
  bool pontStdio = false;
  OptionsFenetre options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view a = arguments[i];
    if (a == "--pont-stdio") {
      pontStdio = true;
#ifdef _WIN32
    } else if (a == "--sans-dialogue") {
      options.erreursSurSortie = true;
#else
    } else if (a == "--automation") {
      options.automatisation = true;
    } else if (a == "--mesurer-demarrage") {
      options.mesurerDemarrage = true;
#endif
    } else if (a == "--impression-fichier" && i + 1 < arguments.size()) {
      options.fichierImpression = cheminUtf8(arguments[++i]);
    } else if (a == "--version") {
      std::cout << identite::nom << ' ' << identite::version << std::endl;
      return 0;
    } else if (a == "--aide" || a == "--help" || a == "-h") {
      afficherAide(std::cout);
      return 0;
    } else {
      std::cerr << "Option inconnue : " << a << "\n";
      afficherAide(std::cerr);
      return 2;
    }
  }

  const auto& assets = assets::tableAssets();
  lan::WifiRuntime wifi(assets, plateforme::dossierDonneesLocales());
  TableCommandes table;
  fichiers::enregistrerCommandesFichiers(table);
  lan::enregistrerCommandesWifi(table, wifi);
  if (pontStdio) return executerSansFenetre(table);

  // Captures wifi by reference; wifi lives in this scope, which outlasts the call to
  // executerFenetre.
  options.travauxAvantFermeture = [&wifi] { return wifi.enMarche(); };

  std::optional<ContexteApplication> contexte;
  std::string erreur;
  // 8u << 20 is 8 MiB of stack. An exception cannot cross the thread, so its message is kept in
  // erreur and contexte stays empty.
  bool lance = plateforme::executerSurFilDedie(8u << 20, [&] {
    try {
      contexte = construireContexte(assets);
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
    return executerFenetre(table, *contexte, options);
  } catch (const std::exception& e) {
    echecDemarrage(e.what());
  }
}

}  // namespace zivaro
