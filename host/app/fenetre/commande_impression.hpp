#pragma once
#include <functional>
#include <string>

#include "pont/table_commandes.hpp"

namespace zivaro {

// Prints the interface's print page, on A4 in the page's orientation (`paysage`), in a
// view of the window's own; returns at once.
using Impression = std::function<void(const std::string& html, const std::string& nomTravail, bool paysage)>;

// "imprimer_page_html" { html, nomTravail, orientation ("landscape" or "portrait") }.
void enregistrerCommandeImpression(TableCommandes& table, Impression imprimer);

}  // namespace zivaro
