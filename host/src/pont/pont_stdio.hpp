#pragma once
#include <istream>
#include <ostream>

#include "pont/table_commandes.hpp"

namespace zivaro {

// Headless transport: one JSON request per input line, one JSON answer per output
// line, in order, through the same command table as the window.
//   in:  {"id": <any>, "cmd": "<command>", "args": {...}}
//   out: {"id": <same>, "ok": true, "resultat": <value>} | {"id": <same>, "ok": false, "erreur": "<text>"}
int executerPontStdio(const TableCommandes& table, std::istream& entree, std::ostream& sortie);

}  // namespace zivaro
