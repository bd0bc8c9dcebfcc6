/*
 * Each double derives from ObjetCom with its interface id and keeps plain UTF-8 strings. These
 * become wide COM strings through texte() only when an adapter asks for them. Tests build the
 * doubles with creer(). The environment double makes ReponseDouble objects, the resource args keep
 * them through put_Response, and repondu() hands them back to the test. Getters that hand out an
 * interface AddRef it first, since the COM caller releases what it receives.
 */
#pragma once
// Doubles of the few WebView2 objects the window's adapters read and write: each holds
// what a test gives it and keeps what the adapter sets. Only the methods the adapters
// may call do anything; the others answer E_NOTIMPL.
#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "WebView2.h"
#include "plateforme/lanceur.hpp"
#include "plateforme/texte_windows.hpp"
#include "webview2/com.hpp"

namespace zivaro::webview2::test {

// Allocates a COM copy of the wide form of utf8. A null result from copieCom is reported as
// E_OUTOFMEMORY.
inline HRESULT texte(const std::string& utf8, LPWSTR* sortie) {
  *sortie = copieCom(plateforme::versLarge(utf8));
  return *sortie ? S_OK : E_OUTOFMEMORY;
}

// Made by the environment double; the test reads its fields.
struct ReponseDouble final : ObjetCom<ICoreWebView2WebResourceResponse> {
  // The wide reason and headers are turned back into UTF-8 so tests can compare them with
  // std::string literals. The stream arrives as an in-parameter the caller still holds, so it is
  // kept with partager; objects made here with new go through adopter.
  ReponseDouble(IStream* flux, int statut, std::wstring raison, std::wstring entetes)
      : ObjetCom(IID_ICoreWebView2WebResourceResponse),
        flux(Com<IStream>::partager(flux)),
        statut(statut),
        raison(plateforme::versUtf8(raison)),
        entetes(plateforme::versUtf8(entetes)) {}
  Com<IStream> flux;
  int statut;
  std::string raison;
  std::string entetes;

  // The whole content of the stream, from its start.
  std::string corps() const {
    std::string octets;
    LARGE_INTEGER debut{};
    // Rewinds first, because writing the content or an earlier corps() call can leave the position
    // at the end.
    flux->Seek(debut, STREAM_SEEK_SET, nullptr);
    char tampon[4096];
    ULONG lus = 0;
    while (SUCCEEDED(flux->Read(tampon, sizeof tampon, &lus)) && lus > 0) octets.append(tampon, lus);
    return octets;
  }

  HRESULT STDMETHODCALLTYPE get_Content(IStream** c) override {
    // AddRef before handing out the pointer: the caller owns the reference it gets and releases
    // it.
    flux->AddRef();
    *c = flux.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpResponseHeaders**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_StatusCode(int* s) override {
    *s = statut;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_StatusCode(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR* r) override { return texte(raison, r); }
  HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR) override { return E_NOTIMPL; }
};

struct EnvironnementDouble final : ObjetCom<ICoreWebView2Environment> {
  EnvironnementDouble() : ObjetCom(IID_ICoreWebView2Environment) {}
  HRESULT STDMETHODCALLTYPE
  CreateCoreWebView2Controller(HWND, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* contenu, int statut, LPCWSTR raison, LPCWSTR entetes,
                                                      ICoreWebView2WebResourceResponse** reponse) override {
    *reponse = new ReponseDouble(contenu, statut, raison, entetes);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(ICoreWebView2NewBrowserVersionAvailableEventHandler*,
                                                           EventRegistrationToken*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(EventRegistrationToken) override { return E_NOTIMPL; }
};

struct RequeteDouble final : ObjetCom<ICoreWebView2WebResourceRequest> {
  explicit RequeteDouble(std::string adresse)
      : ObjetCom(IID_ICoreWebView2WebResourceRequest), adresse(std::move(adresse)) {}
  std::string adresse;
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* u) override { return texte(adresse, u); }
  HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR) override { return E_NOTIMPL; }
  // The method is always GET, and get_Content gives null, so the request has no body.
  HRESULT STDMETHODCALLTYPE get_Method(LPWSTR* m) override { return texte("GET", m); }
  HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Content(IStream** c) override {
    *c = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders**) override { return E_NOTIMPL; }
};

struct ArgsRessourceDouble final : ObjetCom<ICoreWebView2WebResourceRequestedEventArgs> {
  explicit ArgsRessourceDouble(std::string adresse)
      : ObjetCom(IID_ICoreWebView2WebResourceRequestedEventArgs),
        requete(Com<ICoreWebView2WebResourceRequest>::adopter(new RequeteDouble(std::move(adresse)))) {}
  Com<ICoreWebView2WebResourceRequest> requete;
  Com<ICoreWebView2WebResourceResponse> reponse;
  // What the adapter answered (none: it answered nothing).
  ReponseDouble* repondu() const { return static_cast<ReponseDouble*>(reponse.get()); }

  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** r) override {
    requete->AddRef();
    *r = requete.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse** r) override {
    // Null is a valid answer when nothing was set; AddRef is done only on a real object.
    if (reponse) reponse->AddRef();
    *r = reponse.get();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* r) override {
    // The args keep a reference of their own, so the test can read the response after the adapter
    // has let go of it.
    reponse = Com<ICoreWebView2WebResourceResponse>::partager(r);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* c) override {
    *c = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_DOCUMENT;
    return S_OK;
  }
};

struct ArgsMessageDouble final : ObjetCom<ICoreWebView2WebMessageReceivedEventArgs> {
  // `texte` absent: the page posted something other than a string.
  ArgsMessageDouble(std::string source, std::optional<std::string> texte)
      : ObjetCom(IID_ICoreWebView2WebMessageReceivedEventArgs), source(std::move(source)), message(std::move(texte)) {}
  std::string source;
  std::optional<std::string> message;
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* s) override { return texte(source, s); }
  HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* t) override {
    // Mirrors a message that is not a string: a null out-pointer and a failure code, which the
    // adapter tests expect lireMessage to answer with Ignorer.
    if (!message) {
      *t = nullptr;
      return E_INVALIDARG;
    }
    return texte(*message, t);
  }
};

struct ArgsNavigationDouble final : ObjetCom<ICoreWebView2NavigationStartingEventArgs> {
  explicit ArgsNavigationDouble(std::string adresse)
      : ObjetCom(IID_ICoreWebView2NavigationStartingEventArgs), adresse(std::move(adresse)) {}
  std::string adresse;
  // Stays FALSE until the adapter calls put_Cancel; tests read it directly.
  BOOL annulee = FALSE;
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* u) override { return texte(adresse, u); }
  // Every navigation is reported as user-initiated and not redirected, with a fixed id of 1.
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* b) override {
    *b = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* b) override {
    *b = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_RequestHeaders(ICoreWebView2HttpRequestHeaders**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* c) override {
    *c = annulee;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL c) override {
    annulee = c;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* n) override {
    *n = 1;
    return S_OK;
  }
};

struct ArgsNouvelleFenetreDouble final : ObjetCom<ICoreWebView2NewWindowRequestedEventArgs> {
  explicit ArgsNouvelleFenetreDouble(std::string adresse)
      : ObjetCom(IID_ICoreWebView2NewWindowRequestedEventArgs), adresse(std::move(adresse)) {}
  std::string adresse;
  // Set through put_Handled; the new-window tests expect TRUE in every case.
  BOOL traitee = FALSE;
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* u) override { return texte(adresse, u); }
  HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2** v) override {
    *v = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL h) override {
    traitee = h;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* h) override {
    *h = traitee;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* b) override {
    *b = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_WindowFeatures(ICoreWebView2WindowFeatures**) override { return E_NOTIMPL; }
};

// Keeps the addresses it was given instead of starting anything; `echoue` makes it
// fail as a missing handler would.
struct LanceurDouble final : plateforme::Lanceur {
  std::vector<std::string> adresses;
  bool echoue = false;
  // Throws, so a test fails if an adapter tries to open a file.
  void ouvrirFichier(const std::filesystem::path&) override { throw std::logic_error("aucun fichier attendu"); }
  void ouvrirAdresse(const std::string& adresse) override {
    // The address is recorded before the optional failure, so a launch that fails still shows in
    // adresses.
    adresses.push_back(adresse);
    if (echoue) throw std::runtime_error("Aucune application associée");
  }
};

// Owns a double for a test's length.
template <class D, class... A>
Com<D> creer(A&&... a) {
  // The object made with new is adopted rather than shared, so the returned Com owns it.
  return Com<D>::adopter(new D(std::forward<A>(a)...));
}

}  // namespace zivaro::webview2::test
