/*
 * Prints HTML in a hidden WebView2 controller made from the main window's environment. imprimer
 * drops any earlier job, increments a job counter and asks for a controller. preparer locks the
 * view down, serves the HTML itself and navigates to the print address; once the page loads,
 * lancer shows the print dialog or writes a PDF. Each asynchronous callback captures the job
 * number it was made for and does nothing once a newer job has started, so controleur_ belongs
 * only to the latest job.
 */
#include "webview2/impression.hpp"

#include "plateforme/texte_windows.hpp"
#include "webview2/adaptateurs.hpp"
#include "webview2/decisions.hpp"
#include "webview2/origine.hpp"
#include "webview2/ressources_web.hpp"

namespace zivaro::webview2 {
namespace {

// A4 in inches, as WebView2's print settings take it; the orientation turns it.
constexpr double largeurA4 = 8.27;
// The values are given in inches; landscape comes from the orientation setting, not from swapping
// these two.
constexpr double hauteurA4 = 11.69;

}  // namespace

// Takes its own reference to the environment; the window and launcher are only borrowed.
void ImprimanteWebView2::attacher(HWND fenetre, ICoreWebView2Environment* environnement, plateforme::Lanceur* lanceur) {
  fenetre_ = fenetre;
  environnement_ = Com<ICoreWebView2Environment>::partager(environnement);
  lanceur_ = lanceur;
}

// Does nothing when no job view exists; called by imprimer, on a failed load, after a PDF is
// written, and when the window is destroyed.
void ImprimanteWebView2::fermer() {
  if (controleur_) controleur_->Close();
  controleur_ = {};
}

void ImprimanteWebView2::imprimer(const std::string& html, bool paysage) {
  fermer();
  // Before attacher there is no environment, and the job is dropped.
  if (!environnement_) return;
  // For example, a second imprimer before the first controller arrives makes travail_ 2, so the
  // first completion, which holds 1, closes its controller at once.
  const unsigned numero = ++travail_;
  environnement_->CreateCoreWebView2Controller(
      fenetre_, rappel<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
                    IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                    [this, numero, html, paysage](HRESULT hr, ICoreWebView2Controller* controleur) -> HRESULT {
                      // A failed creation drops the job silently.
                      if (FAILED(hr) || !controleur) return S_OK;
                      if (numero != travail_) {
                        controleur->Close();
                        return S_OK;
                      }
                      controleur_ = Com<ICoreWebView2Controller>::partager(controleur);
                      preparer(controleur, html, paysage);
                      return S_OK;
                    })
                    .get());
}

// Scripts and web messages are turned off, so the printed page can neither run code nor reach the
// host.
void ImprimanteWebView2::preparer(ICoreWebView2Controller* controleur, const std::string& html, bool paysage) {
  controleur->put_IsVisible(FALSE);
  Com<ICoreWebView2> vue;
  if (FAILED(controleur->get_CoreWebView2(vue.sortie()))) return;
  Com<ICoreWebView2Settings> reglages;
  if (SUCCEEDED(vue->get_Settings(reglages.sortie()))) {
    reglages->put_IsScriptEnabled(FALSE);
    reglages->put_AreDevToolsEnabled(FALSE);
    reglages->put_IsWebMessageEnabled(FALSE);
  }
  // Every request of this view is answered here: the page, and 404 for anything else,
  // so printing never reaches the network or the disk.
  vue->AddWebResourceRequestedFilter(L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  EventRegistrationToken jeton{};
  // A copy for the handler, which runs after this call returns; the lambda holds its own
  // reference.
  Com<ICoreWebView2Environment> environnement = environnement_;
  vue->add_WebResourceRequested(
      rappel<ICoreWebView2WebResourceRequestedEventHandler>(
          IID_ICoreWebView2WebResourceRequestedEventHandler,
          [environnement, html](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
            return repondreRessource(environnement.get(), args,
                                     [&html](std::string_view adresse) { return reponseImpression(html, adresse); });
          })
          .get(),
      &jeton);
  // A plain pointer copy; the navigation handler uses the window's launcher as it is when the
  // handler runs.
  plateforme::Lanceur* lanceur = lanceur_;
  auto navigation = [lanceur](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
    return appliquerNavigation(args, deciderNavigationImpression, *lanceur);
  };
  vue->add_NavigationStarting(
      rappel<ICoreWebView2NavigationStartingEventHandler>(IID_ICoreWebView2NavigationStartingEventHandler, navigation)
          .get(),
      &jeton);
  vue->add_FrameNavigationStarting(
      rappel<ICoreWebView2NavigationStartingEventHandler>(IID_ICoreWebView2NavigationStartingEventHandler, navigation)
          .get(),
      &jeton);
  // New windows are marked handled, so none opens and none reaches the launcher.
  vue->add_NewWindowRequested(
      rappel<ICoreWebView2NewWindowRequestedEventHandler>(
          IID_ICoreWebView2NewWindowRequestedEventHandler,
          [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) { return args->put_Handled(TRUE); })
          .get(),
      &jeton);
  const unsigned numero = travail_;
  vue->add_NavigationCompleted(
      rappel<ICoreWebView2NavigationCompletedEventHandler>(
          IID_ICoreWebView2NavigationCompletedEventHandler,
          [this, numero, paysage](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
            BOOL reussi = FALSE;
            args->get_IsSuccess(&reussi);
            // A load finishing for a replaced job is ignored; the newer job owns controleur_.
            if (numero != travail_) return S_OK;
            if (reussi)
              lancer(paysage);
            else
              fermer();
            return S_OK;
          })
          .get(),
      &jeton);
  vue->Navigate(plateforme::versLarge(adresseImpression).c_str());
}

void ImprimanteWebView2::lancer(bool paysage) {
  Com<ICoreWebView2> vue;
  if (!controleur_ || FAILED(controleur_->get_CoreWebView2(vue.sortie()))) return;
  // Without a file, the system dialog is used through ICoreWebView2_16; without that interface
  // nothing is printed, and the view stays until the next job or fermer.
  if (fichier_.empty()) {
    auto dialogue = vue.interroger<ICoreWebView2_16>(IID_ICoreWebView2_16);
    if (dialogue) dialogue->ShowPrintUI(COREWEBVIEW2_PRINT_DIALOG_KIND_SYSTEM);
    return;
  }
  auto pdf = vue.interroger<ICoreWebView2_7>(IID_ICoreWebView2_7);
  auto environnement = environnement_.interroger<ICoreWebView2Environment6>(IID_ICoreWebView2Environment6);
  Com<ICoreWebView2PrintSettings> reglages;
  // When the runtime lacks PrintToPdf or print settings, the job ends without output.
  if (!pdf || !environnement || FAILED(environnement->CreatePrintSettings(reglages.sortie()))) {
    fermer();
    return;
  }
  reglages->put_Orientation(paysage ? COREWEBVIEW2_PRINT_ORIENTATION_LANDSCAPE
                                    : COREWEBVIEW2_PRINT_ORIENTATION_PORTRAIT);
  reglages->put_PageWidth(largeurA4);
  reglages->put_PageHeight(hauteurA4);
  reglages->put_ShouldPrintBackgrounds(TRUE);
  const unsigned numero = travail_;
  // The completion's result is ignored. The view is closed only if no newer job has taken over,
  // since fermer would otherwise close that job's view.
  pdf->PrintToPdf(
      fichier_.c_str(), reglages.get(),
      rappel<ICoreWebView2PrintToPdfCompletedHandler>(IID_ICoreWebView2PrintToPdfCompletedHandler, [this, numero](
                                                                                                       HRESULT, BOOL) {
        if (numero == travail_) fermer();
        return S_OK;
      }).get());
}

}  // namespace zivaro::webview2
