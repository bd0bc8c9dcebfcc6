#pragma once
#include <functional>

#include "main/contexte_application.hpp"
#include "main/impression.hpp"
#include "pont/table_commandes.hpp"

namespace zivaro {

struct OptionsFenetre {
  // Driven by WebKitWebDriver: views are created on the automation session's request.
  bool automatisation = false;
  // Prints the start-up instants and quits once the first face is painted.
  bool mesurerDemarrage = false;
  // Gets the main window as the parent of its print dialogs.
  Imprimante* imprimante = nullptr;
  // Whether the page has work to finish before its window closes (the LAN server runs:
  // writes it accepted wait for the page's pull). Asked at each close request.
  std::function<bool()> travauxAvantFermeture;
};

// Opens the main window and runs its event loop until it closes. Throws
// std::runtime_error with the cause when the window or the web view cannot be created.
void executerFenetre(const TableCommandes& table, const ContexteApplication& contexte, OptionsFenetre options);

}  // namespace zivaro
