/*
 * Loads the WebView2 loader DLL from the program's own directory and resolves the two exported
 * functions that versionRuntime and creerEnvironnement call through. The module is released when
 * the object dies. Construction fails by exception, so a constructed object always holds both
 * function pointers.
 */
#include "webview2/runtime.hpp"

#include <stdexcept>

#include "plateforme/texte_windows.hpp"
#include "webview2/com.hpp"

namespace zivaro::webview2 {

ChargeurWebView2::ChargeurWebView2() {
  module_ = LoadLibraryExW(L"WebView2Loader.dll", nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR);
  if (!module_) {
    throw std::runtime_error("WebView2Loader.dll introuvable à côté du programme : " +
                             plateforme::categorieWindows().message(static_cast<int>(GetLastError())));
  }
  version_ = reinterpret_cast<Version>(
      reinterpret_cast<void*>(GetProcAddress(module_, "GetAvailableCoreWebView2BrowserVersionString")));
  creation_ = reinterpret_cast<Creation>(
      reinterpret_cast<void*>(GetProcAddress(module_, "CreateCoreWebView2EnvironmentWithOptions")));
  if (!version_ || !creation_) {
    // Freed here because the destructor does not run when a constructor throws.
    FreeLibrary(module_);
    throw std::runtime_error("WebView2Loader.dll n'est pas le chargeur WebView2 attendu");
  }
}

ChargeurWebView2::~ChargeurWebView2() { FreeLibrary(module_); }

std::optional<std::string> ChargeurWebView2::versionRuntime() const {
  TexteCom version;
  if (FAILED(version_(nullptr, version.sortie()))) return std::nullopt;
  std::string texte = version.utf8();
  // A successful call that returns an empty string is treated the same as a failed one.
  if (texte.empty()) return std::nullopt;
  return texte;
}

HRESULT ChargeurWebView2::creerEnvironnement(const std::wstring& dossierDonnees,
                                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* suite) const {
  // An empty folder passes null, which leaves the choice of data folder to WebView2.
  return creation_(nullptr, dossierDonnees.empty() ? nullptr : dossierDonnees.c_str(), nullptr, suite);
}

}  // namespace zivaro::webview2
