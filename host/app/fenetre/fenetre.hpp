#pragma once
#include <filesystem>
#include <functional>

#include "fenetre/contexte_application.hpp"
#include "pont/table_commandes.hpp"

// What every platform's window offers the entry; each window folder (gtk/ on Linux,
// webview2/ on Windows) implements it.
namespace zivaro {

struct OptionsFenetre {
  // Windows: start-up errors meant for a message box (the missing WebView2 Runtime) are
  // written to standard output instead (tests).
  bool erreursSurSortie = false;
  // Linux: driven by the platform's WebDriver: views are created on the automation session's request.
  bool automatisation = false;
  // Linux: prints the start-up instants and quits once the first face is painted.
  bool mesurerDemarrage = false;
  // Print jobs go straight into this PDF file instead of the print dialog (unattended runs).
  std::filesystem::path fichierImpression;
  // Whether the page has work to finish before its window closes (the LAN server runs:
  // writes it accepted wait for the page's pull). Asked at each close request.
  std::function<bool()> travauxAvantFermeture;
};

// Adds the window's own commands (printing, start-up measurement) to `table`, opens the
// main window and runs its event loop until it closes; returns the exit status. Throws
// std::runtime_error with the cause when the window or the web view cannot be created.
int executerFenetre(TableCommandes& table, const ContexteApplication& contexte, OptionsFenetre options);

}  // namespace zivaro
