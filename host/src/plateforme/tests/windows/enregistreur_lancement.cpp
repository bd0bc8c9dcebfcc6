// Stands for a default handler in the launcher's tests: writes the one argument it was
// given, as UTF-8, into <folder>/<pid>.recu (renamed into place once whole).

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string>

int main() {
  int n = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &n);
  if (!args || n != 3) return 2;
  const std::wstring recu = args[2];
  std::string utf8(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, recu.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, recu.c_str(), -1, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  utf8.pop_back();
  const std::filesystem::path dossier = args[1];
  const std::wstring nom = std::to_wstring(GetCurrentProcessId());
  std::ofstream(dossier / (nom + L".tmp"), std::ios::binary) << utf8;
  std::filesystem::rename(dossier / (nom + L".tmp"), dossier / (nom + L".recu"));
  return 0;
}
