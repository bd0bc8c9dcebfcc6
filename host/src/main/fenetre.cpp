/*
 * Runs the GTK main window around a WebKit view. executerFenetre checks for a display and builds
 * one web context whose storage and cache sit in a per-user folder. It registers the asset scheme
 * and installs the bridge in a content manager that every view shares. It then either opens the
 * window and loads the entry document, or, under automation, lets the driver ask for views. The
 * Application bundle reaches the callbacks by pointer and lives on executerFenetre's stack while
 * gtk_main runs.
 */
#include "main/fenetre.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "identite.hpp"
#include "main/pont_webview.hpp"
#include "main/schema_assets.hpp"
#include "plateforme/dossiers.hpp"

namespace zivaro {
namespace {

// Borrowed pointers, not owned, handed to signal callbacks as user data.
struct Application {
  const ContexteApplication* contexte;
  WebKitWebContext* web;
  WebKitUserContentManager* contenu;
  bool automatisation;
};

// Decodes PNG bytes in memory. Returns a new reference the caller must release, or null when the
// bytes are empty or cannot be decoded.
GdkPixbuf* chargerIcone(const std::string& png) {
  if (png.empty()) return nullptr;
  GdkPixbufLoader* chargeur = gdk_pixbuf_loader_new();
  GdkPixbuf* image = nullptr;
  if (gdk_pixbuf_loader_write(chargeur, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) &&
      gdk_pixbuf_loader_close(chargeur, nullptr)) {
    image = gdk_pixbuf_loader_get_pixbuf(chargeur);
    // The pixbuf belongs to the loader, so it is referenced before the loader is released.
    if (image) g_object_ref(image);
  }
  g_object_unref(chargeur);
  return image;
}

WebKitWebView* creerFenetre(Application& app) {
  const DefinitionFenetre& def = app.contexte->fenetre;
  // All views share the same context and content manager, so each one has the bridge script and
  // the page storage.
  auto* vue = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", app.web, "user-content-manager",
                                           app.contenu, "is-controlled-by-automation", app.automatisation, nullptr));
  if (!vue) throw std::runtime_error("vue web impossible à créer");
  // Confined before anything is loaded, so no navigation escapes the policy.
  confinerVue(vue);

  GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(fenetre, def.libelle.c_str());
  gtk_window_set_title(GTK_WINDOW(fenetre), def.titre.c_str());
  gtk_window_set_default_size(GTK_WINDOW(fenetre), def.largeur, def.hauteur);
  GdkGeometry limites{};
  limites.min_width = def.largeurMin;
  limites.min_height = def.hauteurMin;
  gtk_window_set_geometry_hints(GTK_WINDOW(fenetre), nullptr, &limites, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(fenetre), TRUE);
  gtk_window_set_decorated(GTK_WINDOW(fenetre), TRUE);
  if (GdkPixbuf* icone = chargerIcone(app.contexte->icone)) {
    gtk_window_set_icon(GTK_WINDOW(fenetre), icone);
    g_object_unref(icone);
  }
  gtk_container_add(GTK_CONTAINER(fenetre), GTK_WIDGET(vue));
  // Destroying the window ends gtk_main, which makes executerFenetre return. A close requested by
  // the page destroys the window the same way.
  g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_signal_connect_swapped(vue, "close", G_CALLBACK(gtk_widget_destroy), fenetre);
  gtk_widget_show_all(fenetre);
  gtk_widget_grab_focus(GTK_WIDGET(vue));
  return vue;
}

// Names the application to the driver's session, then makes a new window, built like the normal
// one, for each view the driver requests.
void demarrerAutomatisation(WebKitWebContext*, WebKitAutomationSession* session, gpointer donnees) {
  std::string version(identite::version);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(identite::nom).c_str());
  webkit_application_info_set_version(info, 1, 0, 1);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  // The unary + turns the captureless lambda into a plain function pointer for G_CALLBACK.
  g_signal_connect(session, "create-web-view", G_CALLBACK(+[](WebKitAutomationSession*, gpointer d) -> WebKitWebView* {
                     return creerFenetre(*static_cast<Application*>(d));
                   }),
                   donnees);
}

}  // namespace

void executerFenetre(const TableCommandes& table, const ContexteApplication& contexte, OptionsFenetre options) {
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("aucun affichage graphique disponible");

  // The web view's own storage (IndexedDB, localStorage) lives in a per-user folder
  // named after the application identifier.
  const auto base = plateforme::dossierDonneesLocales() / std::string(identite::identifiantPaquet);
  // The C API takes char strings, so the paths are converted first.
  const std::string donnees = (base / "vue-web").string();
  const std::string cache = (base / "cache").string();
  WebKitWebsiteDataManager* gestionnaire = webkit_website_data_manager_new(
      "base-data-directory", donnees.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* web = webkit_web_context_new_with_website_data_manager(gestionnaire);
  // The context keeps its own reference to the manager, so the local one is dropped here.
  g_object_unref(gestionnaire);
  if (!web) throw std::runtime_error("contexte web impossible à créer");
  enregistrerSchemaAssets(web, *contexte.assets);

  WebKitUserContentManager* contenu = webkit_user_content_manager_new();
  installerPont(contenu, table);

  // Its address goes to a signal. This holds only because gtk_main below blocks until the loop
  // ends.
  Application app{&contexte, web, contenu, options.automatisation};
  if (options.automatisation) {
    webkit_web_context_set_automation_allowed(web, TRUE);
    g_signal_connect(web, "automation-started", G_CALLBACK(demarrerAutomatisation), &app);
  } else {
    WebKitWebView* vue = creerFenetre(app);
    // Without automation the entry document is loaded directly; under automation the driver
    // navigates its own views.
    webkit_web_view_load_uri(vue, contexte.fenetre.document.c_str());
  }
  gtk_main();
  // Released only after the loop, when no callback can use them any more.
  g_object_unref(contenu);
  g_object_unref(web);
}

}  // namespace zivaro
