/*
 * Turns WebView2 event arguments into actions. Resource requests are answered by a ServiceWeb, web
 * messages go to traiterMessage with their source, and navigations are allowed or cancelled by a
 * Decideur. New-window requests are always marked handled, and outside addresses are sent to the
 * system launcher. COM failures come back as HRESULTs, except that an unreadable navigation
 * address cancels the navigation.
 */
#include "webview2/adaptateurs.hpp"

#include <shlwapi.h>

#include <exception>
#include <string>

#include "plateforme/texte_windows.hpp"
#include "webview2/com.hpp"

namespace zivaro::webview2 {
namespace {

// Any exception from the launcher is swallowed, so a failed launch never reaches the WebView2
// event handler.
void ouvrirAuDehors(plateforme::Lanceur& lanceur, const std::string& adresse) {
  try {
    lanceur.ouvrirAdresse(adresse);
  } catch (const std::exception&) {
    // As for a page's link: nothing opens, the application goes on.
  }
}

}  // namespace

HRESULT repondreRessource(ICoreWebView2Environment* environnement, ICoreWebView2WebResourceRequestedEventArgs* args,
                          const ServiceWeb& service) {
  Com<ICoreWebView2WebResourceRequest> requete;
  HRESULT hr = args->get_Request(requete.sortie());
  if (FAILED(hr)) return hr;
  TexteCom adresse;
  hr = requete->get_Uri(adresse.sortie());
  if (FAILED(hr)) return hr;
  const ReponseWeb r = service(adresse.utf8());
  // The stream keeps its own copy of the body, so r can go out of scope at return. A null stream
  // is reported as E_OUTOFMEMORY.
  Com<IStream> flux = Com<IStream>::adopter(
      SHCreateMemStream(reinterpret_cast<const BYTE*>(r.corps.data()), static_cast<UINT>(r.corps.size())));
  if (!flux) return E_OUTOFMEMORY;
  Com<ICoreWebView2WebResourceResponse> reponse;
  // Reason and header text are converted from UTF-8 to wide strings for the environment's API.
  hr = environnement->CreateWebResourceResponse(flux.get(), r.statut, plateforme::versLarge(r.raison).c_str(),
                                                plateforme::versLarge(r.entetes).c_str(), reponse.sortie());
  if (FAILED(hr)) return hr;
  return args->put_Response(reponse.get());
}

ActionMessage lireMessage(const TableCommandes& table, ICoreWebView2WebMessageReceivedEventArgs* args) {
  TexteCom source;
  TexteCom texte;
  // A message that is not a string (postMessage of an object) is no call.
  if (FAILED(args->get_Source(source.sortie())) || FAILED(args->TryGetWebMessageAsString(texte.sortie()))) return {};
  return traiterMessage(table, source.utf8(), texte.utf8());
}

HRESULT appliquerNavigation(ICoreWebView2NavigationStartingEventArgs* args, Decideur decider,
                            plateforme::Lanceur& lanceur) {
  TexteCom adresse;
  // A navigation whose address cannot be read is cancelled rather than allowed.
  if (FAILED(args->get_Uri(adresse.sortie()))) return args->put_Cancel(TRUE);
  const std::string texte = adresse.utf8();
  const Decision decision = decider(texte);
  if (decision == Decision::Autoriser) return S_OK;
  // The view's navigation is cancelled first; for OuvrirAuDehors the address is then handed to the
  // launcher.
  const HRESULT hr = args->put_Cancel(TRUE);
  if (decision == Decision::OuvrirAuDehors) ouvrirAuDehors(lanceur, texte);
  return hr;
}

HRESULT appliquerNouvelleFenetre(ICoreWebView2NewWindowRequestedEventArgs* args, plateforme::Lanceur& lanceur) {
  // Marked handled before the address is read, so WebView2 opens no window of its own even when
  // reading the address fails.
  const HRESULT hr = args->put_Handled(TRUE);
  TexteCom adresse;
  if (SUCCEEDED(args->get_Uri(adresse.sortie()))) {
    const std::string texte = adresse.utf8();
    if (deciderNouvelleFenetre(texte) == Decision::OuvrirAuDehors) ouvrirAuDehors(lanceur, texte);
  }
  return hr;
}

}  // namespace zivaro::webview2
