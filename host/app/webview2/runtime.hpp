#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "WebView2.h"

namespace zivaro::webview2 {

// Shown when the machine has no WebView2 Runtime (the window cannot exist without it).
inline constexpr std::string_view messageRuntimeAbsent =
    "ZIVARO Orbelle Pro a besoin de Microsoft Edge WebView2 Runtime, qui n'est pas installé sur cet "
    "ordinateur.\n\n"
    "Téléchargez-le gratuitement (programme « Evergreen Bootstrapper ») sur "
    "https://developer.microsoft.com/fr-fr/microsoft-edge/webview2/ puis relancez ZIVARO Orbelle Pro.";

// The SDK's loader, WebView2Loader.dll, shipped beside the program and loaded from
// there only (never from the search path). Its two entry points the window uses.
class ChargeurWebView2 {
 public:
  // Throws std::runtime_error when the DLL is missing or is not the loader.
  ChargeurWebView2();
  ~ChargeurWebView2();
  ChargeurWebView2(const ChargeurWebView2&) = delete;
  ChargeurWebView2& operator=(const ChargeurWebView2&) = delete;

  // The installed runtime's version; nothing when there is none.
  std::optional<std::string> versionRuntime() const;

  HRESULT creerEnvironnement(const std::wstring& dossierDonnees,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* suite) const;

 private:
  using Version = HRESULT(STDAPICALLTYPE*)(PCWSTR, LPWSTR*);
  using Creation = HRESULT(STDAPICALLTYPE*)(PCWSTR, PCWSTR, ICoreWebView2EnvironmentOptions*,
                                            ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);
  HMODULE module_ = nullptr;
  Version version_ = nullptr;
  Creation creation_ = nullptr;
};

}  // namespace zivaro::webview2
