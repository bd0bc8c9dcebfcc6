#pragma once
#include <windows.h>

#include <filesystem>
#include <string>

#include "WebView2.h"
#include "plateforme/lanceur.hpp"
#include "webview2/com.hpp"

namespace zivaro::webview2 {

// Prints the interface's print page in a hidden view of its own, on its own origin
// with scripts off, so that only that page is printed: through the system's print
// dialog, or with WebView2's PrintToPdf straight into a file for unattended runs.
class ImprimanteWebView2 {
 public:
  // An empty `fichier` opens the print dialog; otherwise each job overwrites this file.
  explicit ImprimanteWebView2(std::filesystem::path fichier) : fichier_(std::move(fichier)) {}

  // The window the hidden views belong to, and the environment that makes them.
  void attacher(HWND fenetre, ICoreWebView2Environment* environnement, plateforme::Lanceur* lanceur);

  // Returns at once; the page is laid out and printed once loaded. A job still under
  // way is dropped for the new one.
  void imprimer(const std::string& html, bool paysage);

  // Ends the current job's view (the window closes).
  void fermer();

 private:
  void preparer(ICoreWebView2Controller* controleur, const std::string& html, bool paysage);
  void lancer(bool paysage);

  std::filesystem::path fichier_;
  HWND fenetre_ = nullptr;
  Com<ICoreWebView2Environment> environnement_;
  plateforme::Lanceur* lanceur_ = nullptr;
  // The current job's view: kept until the next job or the window's end, since the
  // system's print dialog works on it after ShowPrintUI returns.
  Com<ICoreWebView2Controller> controleur_;
  unsigned travail_ = 0;
};

}  // namespace zivaro::webview2
