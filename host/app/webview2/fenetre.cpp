/*
 * Runs the program's main window: a Win32 window hosting a WebView2 view that serves the
 * interface's assets from the application origin and passes page calls to the command table.
 * Creation is a chain of asynchronous steps on the window's thread. The environment comes first,
 * then the controller, then the settings and handlers, then the bridge script, and only after that
 * the entry document. Each callback takes the shared Fenetre by reference. Any failure along the
 * chain records a message in Fenetre::erreur and destroys the window, and executerFenetre throws
 * that message once the message loop ends. Closing goes through Fermeture, which can let the page
 * finish its work before a deadline.
 */
#include "fenetre/fenetre.hpp"

#include <windows.h>

#include <objbase.h>

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "WebView2.h"
#include "fenetre/commande_impression.hpp"
#include "identite.hpp"
#include "plateforme/dossiers.hpp"
#include "plateforme/lanceur.hpp"
#include "plateforme/texte_windows.hpp"
#include "webview2/adaptateurs.hpp"
#include "webview2/com.hpp"
#include "webview2/fermeture.hpp"
#include "webview2/impression.hpp"
#include "webview2/origine.hpp"
#include "webview2/runtime.hpp"

namespace zivaro {
namespace {

using namespace webview2;
using plateforme::versLarge;

// Registered by executerFenetre; registering the same name a second time in the process makes
// RegisterClassExW fail, which throws.
constexpr wchar_t classeFenetre[] = L"ZivaroOrbellePro";
// Identifier of the window's close timer; WM_TIMER passes any other identifier on to
// DefWindowProcW.
constexpr UINT_PTR minuterieFermeture = 1;
// The page's last work is bounded: a page that never answers cannot keep its window open.
constexpr UINT delaiDerniersTravauxMs = 3000;
// Exit status returned when no WebView2 runtime is found, distinct from 0 for a normal end.
constexpr int codeRuntimeAbsent = 3;

// State shared by the window procedure and every WebView2 callback. It lives on executerFenetre's
// stack, and the callbacks capture it by reference, so it must outlive the message loop. The
// reference members point to the caller's objects.
struct Fenetre {
  Fenetre(const ContexteApplication& c, const TableCommandes& t, const std::function<bool()>& travaux,
          std::filesystem::path fichierImpression)
      : contexte(c), table(t), travauxAvantFermeture(travaux), imprimante(std::move(fichierImpression)) {}

  const ContexteApplication& contexte;
  const TableCommandes& table;
  // A reference to the options' function; when that function is empty, demanderFermeture never
  // waits for the page.
  const std::function<bool()>& travauxAvantFermeture;
  std::unique_ptr<plateforme::Lanceur> lanceur = plateforme::lanceurSysteme();
  ImprimanteWebView2 imprimante;
  HWND hwnd = nullptr;
  Com<ICoreWebView2Environment> environnement;
  Com<ICoreWebView2Controller> controleur;
  Com<ICoreWebView2> vue;
  Fermeture fermeture;
  std::string erreur;  // a failure of the view's creation ends the loop with it
};

// Sizes are given in logical pixels; the window follows its monitor's scale.
int enPixels(int logiques, UINT dpi) { return MulDiv(logiques, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }

// Gives the outer window size for a client area of the given logical size. For example, 1000×700
// at 144 dpi gives a 1500×1050 client area, and AdjustWindowRectExForDpi then adds the frame and
// title bar at that dpi.
SIZE tailleFenetre(int largeur, int hauteur, UINT dpi) {
  RECT r{0, 0, enPixels(largeur, dpi), enPixels(hauteur, dpi)};
  AdjustWindowRectExForDpi(&r, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi);
  return {r.right - r.left, r.bottom - r.top};
}

// Overwrites any earlier message with the system's text for hr. It then destroys the window, and
// WM_DESTROY posts the quit message that ends the loop, so executerFenetre throws this text.
void echec(Fenetre& f, const char* action, HRESULT hr) {
  f.erreur = std::string(action) + " : " + plateforme::categorieWindows().message(static_cast<int>(hr));
  DestroyWindow(f.hwnd);
}

// Keeps the view filling the client area; does nothing before the controller exists.
void ajusterVue(Fenetre& f) {
  if (!f.controleur) return;
  RECT r;
  GetClientRect(f.hwnd, &r);
  f.controleur->put_Bounds(r);
}

// The page is asked only while the view exists and the caller's function reports pending work;
// otherwise the window is destroyed at once.
void demanderFermeture(Fenetre& f) {
  const bool travaux = f.vue && f.travauxAvantFermeture && f.travauxAvantFermeture();
  switch (f.fermeture.demander(travaux)) {
    case Fermeture::Suite::Fermer:
      DestroyWindow(f.hwnd);
      break;
    case Fermeture::Suite::DemanderPage:
      // The deadline starts before the script is sent, so the window still closes after
      // delaiDerniersTravauxMs even if the page never answers.
      SetTimer(f.hwnd, minuterieFermeture, delaiDerniersTravauxMs, nullptr);
      // The script's completion is not awaited: the page answers later with a fermeture message,
      // which recevoirMessage handles.
      f.vue->ExecuteScript(versLarge(scriptFermeture).c_str(), nullptr);
      break;
    case Fermeture::Suite::Rien:
      break;
  }
}

// lireMessage decides from the event alone. Replies go back as JSON on the same view, and a
// closing answer destroys the window only while Fermeture is waiting for the page.
void recevoirMessage(Fenetre& f, ICoreWebView2WebMessageReceivedEventArgs* args) {
  const ActionMessage action = lireMessage(f.table, args);
  switch (action.genre) {
    case ActionMessage::Genre::Repondre:
      f.vue->PostWebMessageAsJson(versLarge(action.reponse).c_str());
      break;
    case ActionMessage::Genre::FermeturePrete:
      if (f.fermeture.pageTerminee()) DestroyWindow(f.hwnd);
      break;
    case ActionMessage::Genre::Ignorer:
      break;
  }
}

// Settings come first, then every handler, then the bridge script, whose completion loads the
// entry document, so no navigation happens before the handlers are in place.
void configurerVue(Fenetre& f) {
  ICoreWebView2* vue = f.vue.get();
  Com<ICoreWebView2Settings> reglages;
  if (SUCCEEDED(vue->get_Settings(reglages.sortie()))) {
    // Off whatever WebView2's default: the developer tools would hand the page's
    // storage, session marker included, to whoever sits at a locked window.
    reglages->put_AreDevToolsEnabled(FALSE);
    // No host objects are exposed; the page reaches the host only through web messages.
    reglages->put_AreHostObjectsAllowed(FALSE);
    reglages->put_IsStatusBarEnabled(FALSE);
    // The PIN and passwords are the application's own: the browser keeps none of them.
    if (auto r4 = reglages.interroger<ICoreWebView2Settings4>(IID_ICoreWebView2Settings4)) {
      r4->put_IsPasswordAutosaveEnabled(FALSE);
      r4->put_IsGeneralAutofillEnabled(FALSE);
    }
  }
  // One token is reused for every registration, so none of these handlers can be removed
  // individually.
  EventRegistrationToken jeton{};
  // Only requests whose address starts with the application origin followed by a slash reach
  // repondreRessource.
  const std::wstring filtre = versLarge(std::string(origineApplication) + "/*");
  vue->AddWebResourceRequestedFilter(filtre.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  // Each rappel returns a Com holding the handler's only reference until the add_ call takes its
  // own; the temporary is released at the end of the statement.
  vue->add_WebResourceRequested(rappel<ICoreWebView2WebResourceRequestedEventHandler>(
                                    IID_ICoreWebView2WebResourceRequestedEventHandler,
                                    [&f](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
                                      return repondreRessource(f.environnement.get(), args,
                                                               [&f](std::string_view adresse) {
                                                                 return reponseAsset(*f.contexte.assets, adresse);
                                                               });
                                    })
                                    .get(),
                                &jeton);
  vue->add_WebMessageReceived(rappel<ICoreWebView2WebMessageReceivedEventHandler>(
                                  IID_ICoreWebView2WebMessageReceivedEventHandler,
                                  [&f](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
                                    recevoirMessage(f, args);
                                    return S_OK;
                                  })
                                  .get(),
                              &jeton);
  // The same decision applies to the top document and to every frame, so no frame of another
  // origin loads either.
  auto navigation = [&f](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
    return appliquerNavigation(args, deciderNavigation, *f.lanceur);
  };
  vue->add_NavigationStarting(
      rappel<ICoreWebView2NavigationStartingEventHandler>(IID_ICoreWebView2NavigationStartingEventHandler, navigation)
          .get(),
      &jeton);
  vue->add_FrameNavigationStarting(
      rappel<ICoreWebView2NavigationStartingEventHandler>(IID_ICoreWebView2NavigationStartingEventHandler, navigation)
          .get(),
      &jeton);
  vue->add_NewWindowRequested(rappel<ICoreWebView2NewWindowRequestedEventHandler>(
                                  IID_ICoreWebView2NewWindowRequestedEventHandler,
                                  [&f](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
                                    return appliquerNouvelleFenetre(args, *f.lanceur);
                                  })
                                  .get(),
                              &jeton);
  // A window.close() in the page takes the same WM_CLOSE path as the close button; the message is
  // posted, so it runs from the loop and not inside the WebView2 callback.
  vue->add_WindowCloseRequested(
      rappel<ICoreWebView2WindowCloseRequestedEventHandler>(IID_ICoreWebView2WindowCloseRequestedEventHandler,
                                                            [&f](ICoreWebView2*, IUnknown*) {
                                                              PostMessageW(f.hwnd, WM_CLOSE, 0, 0);
                                                              return S_OK;
                                                            })
          .get(),
      &jeton);
  // The script is registered asynchronously: the entry document is loaded once it is in
  // place, so that the page finds the bridge from its first line.
  const HRESULT hr = vue->AddScriptToExecuteOnDocumentCreated(
      versLarge(scriptPont).c_str(), rappel<ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler>(
                                         IID_ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler,
                                         [&f](HRESULT hr, LPCWSTR) {
                                           // WM_DESTROY clears f.vue, so a completion arriving
                                           // after a failure or a close does nothing.
                                           if (!f.vue) return S_OK;  // the window closed meanwhile
                                           if (FAILED(hr)) {
                                             echec(f, "pont de la vue impossible à installer", hr);
                                             return S_OK;
                                           }
                                           const std::string document = std::string(origineApplication) + "/" +
                                                                        std::string(identite::documentEntree);
                                           f.vue->Navigate(versLarge(document).c_str());
                                           return S_OK;
                                         })
                                         .get());
  // A synchronous refusal takes the same failure path as a failed completion.
  if (FAILED(hr)) echec(f, "pont de la vue impossible à installer", hr);
}

// Runs when controller creation completes. It takes its own reference, because the argument is
// only borrowed for the call, then fetches the core view, sizes and configures it, and gives it
// keyboard focus.
HRESULT vueCreee(Fenetre& f, HRESULT hr, ICoreWebView2Controller* controleur) {
  if (FAILED(hr) || !controleur) {
    echec(f, "vue WebView2 impossible à créer", FAILED(hr) ? hr : E_FAIL);
    return S_OK;
  }
  f.controleur = Com<ICoreWebView2Controller>::partager(controleur);
  if (FAILED(hr = controleur->get_CoreWebView2(f.vue.sortie()))) {
    echec(f, "vue WebView2 impossible à créer", hr);
    return S_OK;
  }
  ajusterVue(f);
  configurerVue(f);
  controleur->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
  return S_OK;
}

// Runs when environment creation completes. It keeps a reference, hands the environment to the
// printer, and asks for the main controller.
HRESULT environnementCree(Fenetre& f, HRESULT hr, ICoreWebView2Environment* environnement) {
  if (FAILED(hr) || !environnement) {
    echec(f, "environnement WebView2 impossible à créer", FAILED(hr) ? hr : E_FAIL);
    return S_OK;
  }
  f.environnement = Com<ICoreWebView2Environment>::partager(environnement);
  // Until this runs, the printer has no environment and imprimer returns without doing anything.
  f.imprimante.attacher(f.hwnd, environnement, f.lanceur.get());
  hr = environnement->CreateCoreWebView2Controller(
      f.hwnd, rappel<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
                  IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                  [&f](HRESULT hr, ICoreWebView2Controller* c) { return vueCreee(f, hr, c); })
                  .get());
  if (FAILED(hr)) echec(f, "vue WebView2 impossible à créer", hr);
  return S_OK;
}

// Finds Fenetre through GWLP_USERDATA, which WM_NCCREATE sets from CreateWindowExW's last
// argument; messages that arrive before it go to the default procedure.
LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  auto* f = reinterpret_cast<Fenetre*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    f = static_cast<Fenetre*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    f->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
  }
  if (!f) return DefWindowProcW(hwnd, message, w, l);
  switch (message) {
    case WM_SIZE:
      ajusterVue(*f);
      return 0;
    case WM_GETMINMAXINFO: {
      const DefinitionFenetre& def = f->contexte.fenetre;
      // The minimum size is recomputed at the window's current dpi each time the system asks.
      const SIZE min = tailleFenetre(def.largeurMin, def.hauteurMin, GetDpiForWindow(hwnd));
      reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {min.cx, min.cy};
      return 0;
    }
    // Applies the rectangle the system suggests for the new scale; the resulting WM_SIZE resizes
    // the view.
    case WM_DPICHANGED: {
      const RECT* r = reinterpret_cast<const RECT*>(l);
      SetWindowPos(hwnd, nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETFOCUS:
      if (f->controleur) f->controleur->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
      return 0;
    // Returning 0 keeps DefWindowProcW from destroying the window; demanderFermeture decides
    // instead.
    case WM_CLOSE:
      demanderFermeture(*f);
      return 0;
    case WM_TIMER:
      if (w != minuterieFermeture) break;
      // The timer fires once: it is killed before Fermeture decides.
      KillTimer(hwnd, minuterieFermeture);
      if (f->fermeture.delaiEcoule()) DestroyWindow(hwnd);
      return 0;
    // The print view is closed first, then the main controller. The pointers are dropped so that
    // late callbacks see an empty f.vue, and the quit message ends executerFenetre's loop.
    case WM_DESTROY:
      f->imprimante.fermer();
      if (f->controleur) f->controleur->Close();
      f->vue = {};
      f->controleur = {};
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, w, l);
}

// With erreursSurSortie the message goes to standard output instead of a dialog box.
void signalerRuntimeAbsent(bool surSortie) {
  if (surSortie) {
    std::cout << messageRuntimeAbsent << std::endl;
    return;
  }
  MessageBoxW(nullptr, versLarge(messageRuntimeAbsent).c_str(), versLarge(identite::nom).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// COM on the window's thread, for WebView2 and the shell.
struct ApartementCom {
  // Single-threaded apartment, as WebView2 requires on its UI thread. Any failure throws before a
  // window exists, while S_FALSE counts as success and is balanced by the destructor.
  ApartementCom() {
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
      throw std::runtime_error("COM indisponible");
  }
  ~ApartementCom() { CoUninitialize(); }
};

}  // namespace

// Blocks until the window is destroyed. It returns 0, or codeRuntimeAbsent when no runtime is
// found, and throws on setup failures and on any failure recorded during the view's creation.
int executerFenetre(TableCommandes& table, const ContexteApplication& contexte, OptionsFenetre options) {
  // Declared first, so COM is uninitialized only after every COM pointer held in f has been
  // released, since locals are destroyed in reverse order.
  ApartementCom com;
  const ChargeurWebView2 chargeur;
  if (!chargeur.versionRuntime()) {
    signalerRuntimeAbsent(options.erreursSurSortie);
    return codeRuntimeAbsent;
  }

  // Must exist before the print command is registered, since the command captures f by reference.
  Fenetre f(contexte, table, options.travauxAvantFermeture, options.fichierImpression);
  // The print command's second argument is ignored here.
  enregistrerCommandeImpression(
      table, [&f](const std::string& html, const std::string&, bool paysage) { f.imprimante.imprimer(html, paysage); });

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW classe{};
  classe.cbSize = sizeof classe;
  classe.lpfnWndProc = procedure;
  classe.hInstance = instance;
  // The icon of the program's resources (ressources.rc), at the sizes the shell asks.
  classe.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  classe.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
  classe.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // Background shown until the view covers the client area.
  classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  classe.lpszClassName = classeFenetre;
  if (!RegisterClassExW(&classe)) throw std::runtime_error("classe de fenêtre impossible à enregistrer");

  const DefinitionFenetre& def = contexte.fenetre;
  // Placed by the system; sized once its monitor's scale is known.
  HWND hwnd = CreateWindowExW(0, classeFenetre, versLarge(def.titre).c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, &f);
  if (!hwnd) throw std::runtime_error("fenêtre impossible à créer");
  // Sized after creation, because GetDpiForWindow needs the window to be on a monitor; for
  // example, 1000 logical pixels at 120 dpi become 1250.
  const SIZE taille = tailleFenetre(def.largeur, def.hauteur, GetDpiForWindow(hwnd));
  SetWindowPos(hwnd, nullptr, 0, 0, taille.cx, taille.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd, SW_SHOWDEFAULT);
  UpdateWindow(hwnd);

  // The view's own storage (IndexedDB, localStorage) in a per-user folder named after
  // the application identifier, as on Linux.
  const auto base = plateforme::dossierDonneesLocales();
  // An empty string when no local data folder is found.
  const std::wstring donnees =
      base.empty() ? std::wstring() : (base / std::string(identite::identifiantPaquet) / "vue-web").wstring();
  // Starts the asynchronous chain; every later step runs from callbacks dispatched by the loop
  // below.
  const HRESULT hr = chargeur.creerEnvironnement(
      donnees, rappel<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>(
                   IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                   [&f](HRESULT hr, ICoreWebView2Environment* e) { return environnementCree(f, hr, e); })
                   .get());
  if (FAILED(hr)) echec(f, "environnement WebView2 impossible à créer", hr);

  MSG message;
  // GetMessageW returns -1 on error, and the > 0 test ends the loop then too.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // A failure recorded anywhere in the chain surfaces here as an exception, after the window and
  // the view are gone.
  if (!f.erreur.empty()) throw std::runtime_error(f.erreur);
  return 0;
}

}  // namespace zivaro
