#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <stdexcept>

#include "plateforme/lanceur.hpp"
#include "plateforme/texte_windows.hpp"

namespace zivaro::plateforme {
namespace {

// The shell's own "open": the handler gets the path or address as one argument, "&",
// "^" and "%" untouched (no cmd line to re-parse them), and no console is created.
void ouvrir(const std::wstring& cible) {
  // The shell wants COM on the calling thread; already there on the window's thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = cible.c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool lance = ShellExecuteExW(&info);
  const DWORD erreur = GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (!lance) throw std::runtime_error(categorieWindows().message(static_cast<int>(erreur)));
}

class LanceurShell final : public Lanceur {
 public:
  void ouvrirFichier(const std::filesystem::path& chemin) override { ouvrir(chemin.native()); }
  void ouvrirAdresse(const std::string& adresse) override { ouvrir(versLarge(adresse)); }
};

}  // namespace

std::unique_ptr<Lanceur> lanceurSysteme() { return std::make_unique<LanceurShell>(); }

}  // namespace zivaro::plateforme
