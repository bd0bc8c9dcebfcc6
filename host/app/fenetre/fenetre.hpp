#pragma once
#include <filesystem>
#include <functional>

#include "fenetre/contexte_application.hpp"
#include "pont/table_commandes.hpp"

// What every platform's window offers the entry; each window folder (gtk/, one per
// platform) implements it.
namespace zivaro {

struct OptionsFenetre {
  // Driven by the platform's WebDriver: views are created on the automation session's request.
  bool automatisation = false;
  // Prints the start-up instants and quits once the first face is painted.
  bool mesurerDemarrage = false;
  // Print jobs go straight into this PDF file instead of the print dialog (unattended runs).
  std::filesystem::path fichierImpression;
  // Whether the page has work to finish before its window closes (the LAN server runs:
  // writes it accepted wait for the page's pull). Asked at each close request.
  std::function<bool()> travauxAvantFermeture;
};

// Adds the window's own commands (printing, start-up measurement) to `table`, opens the
// main window and runs its event loop until it closes. Throws std::runtime_error with
// the cause when the window or the web view cannot be created.
void executerFenetre(TableCommandes& table, const ContexteApplication& contexte, OptionsFenetre options);

}  // namespace zivaro
