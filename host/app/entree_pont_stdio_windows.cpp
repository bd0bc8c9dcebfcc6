#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "entree_pont_stdio.hpp"
#include "pont/pont_stdio.hpp"

namespace zivaro {

int executerSansFenetre(const TableCommandes& table) {
  // Bytes as they are: no CR added before each line feed, none taken from the input,
  // and no end of input at a stray Ctrl-Z.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  // A publication is a line of megabytes: streams of their own rather than a getc per character.
  std::ios::sync_with_stdio(false);
  return executerPontStdio(table, std::cin, std::cout);
}

}  // namespace zivaro
