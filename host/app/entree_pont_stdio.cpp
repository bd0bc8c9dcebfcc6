#include "entree_pont_stdio.hpp"

#include <iostream>

#include "pont/pont_stdio.hpp"

namespace zivaro {

int executerSansFenetre(const TableCommandes& table) {
  // A publication is a line of megabytes: streams of their own rather than a getc per character.
  std::ios::sync_with_stdio(false);
  return executerPontStdio(table, std::cin, std::cout);
}

}  // namespace zivaro
