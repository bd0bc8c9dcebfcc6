#pragma once
#include "pont/table_commandes.hpp"

namespace zivaro {

// The program without a window (--pont-stdio): runs the command table over standard
// input and output until input ends; returns the exit status.
int executerSansFenetre(const TableCommandes& table);

}  // namespace zivaro
