// The Windows program's entry: a GUI-subsystem program (no console window), its
// arguments read wide and handed on in UTF-8.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demarrage.hpp"
#include "plateforme/texte_windows.hpp"

namespace {

// Started from a console without redirection, a GUI program has no standard streams:
// it borrows its parent's console, so that --version or --aide show there.
void relierConsoleParente() {
  const HANDLE sortie = GetStdHandle(STD_OUTPUT_HANDLE);
  if (sortie && sortie != INVALID_HANDLE_VALUE) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  SetConsoleOutputCP(CP_UTF8);
  std::FILE* f = nullptr;
  _wfreopen_s(&f, L"CONOUT$", L"w", stdout);
  _wfreopen_s(&f, L"CONOUT$", L"w", stderr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int nombre = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &nombre);
  std::vector<std::string> utf8;
  for (int i = 1; arguments && i < nombre; ++i) utf8.push_back(zivaro::plateforme::versUtf8(arguments[i]));
  LocalFree(arguments);
  relierConsoleParente();
  return zivaro::demarrer(utf8);
}
