#include "fenetre/fenetre.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "fenetre/commande_impression.hpp"
#include "gtk/impression.hpp"
#include "gtk/mesure_demarrage.hpp"
#include "gtk/pont_webview.hpp"
#include "gtk/schema_assets.hpp"
#include "gtk/vue_application.hpp"
#include "identite.hpp"
#include "plateforme/dossiers.hpp"

namespace zivaro {
namespace {

struct Application {
  const ContexteApplication* contexte;
  WebKitWebContext* web;
  WebKitUserContentManager* contenu;
  bool automatisation;
  Imprimante* imprimante;
  const std::function<bool()>* travauxAvantFermeture;
};

// The page's last work is bounded: a page that never answers cannot keep its window open.
constexpr guint delaiDerniersTravauxMs = 3000;

// One window's close requests (its close button, the page's window.close()).
struct Fermeture {
  GtkWidget* fenetre;
  WebKitWebView* vue;
  const std::function<bool()>* travauxAvantFermeture;
  bool enCours = false;
};

void demanderFermeture(Fermeture& f) {
  if (f.enCours) return;
  if (!*f.travauxAvantFermeture || !(*f.travauxAvantFermeture)()) {
    gtk_widget_destroy(f.fenetre);
    return;
  }
  f.enCours = true;
  // Held until the answer: the window is destroyed only there.
  auto* fenetre = GTK_WIDGET(g_object_ref(f.fenetre));
  demanderDerniersTravaux(f.vue, delaiDerniersTravauxMs, [fenetre] {
    gtk_widget_destroy(fenetre);
    g_object_unref(fenetre);
  });
}

// The numbers of identite::version ("4.10.2" gives 4, 10, 2) for WebKit's application
// info; a version of another shape does not compile.
struct NumerosVersion {
  guint64 majeur = 0, mineur = 0, correctif = 0;
};

consteval NumerosVersion numerosVersion(std::string_view texte) {
  guint64 numeros[3] = {};
  std::size_t rang = 0;
  bool chiffre = false;
  for (char c : texte) {
    if (c == '.' && chiffre && rang < 2) {
      ++rang;
      chiffre = false;
    } else if (c >= '0' && c <= '9') {
      numeros[rang] = numeros[rang] * 10 + static_cast<guint64>(c - '0');
      chiffre = true;
    } else {
      throw "version attendue sous la forme majeur.mineur.correctif";
    }
  }
  if (rang != 2 || !chiffre) throw "version attendue sous la forme majeur.mineur.correctif";
  return {numeros[0], numeros[1], numeros[2]};
}

constexpr NumerosVersion versionProduit = numerosVersion(identite::version);

GdkPixbuf* chargerIcone(const std::string& png) {
  if (png.empty()) return nullptr;
  g_autoptr(GdkPixbufLoader) chargeur = gdk_pixbuf_loader_new();
  if (!gdk_pixbuf_loader_write(chargeur, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr) ||
      !gdk_pixbuf_loader_close(chargeur, nullptr)) {
    return nullptr;
  }
  GdkPixbuf* image = gdk_pixbuf_loader_get_pixbuf(chargeur);
  return image ? GDK_PIXBUF(g_object_ref(image)) : nullptr;
}

WebKitWebView* creerFenetre(Application& app) {
  const DefinitionFenetre& def = app.contexte->fenetre;
  // Sunk and held here until the window holds its own reference, so nothing leaks
  // if the window cannot be made.
  g_autoptr(WebKitWebView) vue = creerVue(app.web, app.contenu, app.automatisation);
  if (!vue) throw std::runtime_error("vue web impossible à créer");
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
  g_autoptr(GdkPixbuf) icone = chargerIcone(app.contexte->icone);
  if (icone) gtk_window_set_icon(GTK_WINDOW(fenetre), icone);
  gtk_container_add(GTK_CONTAINER(fenetre), GTK_WIDGET(vue));
  g_signal_connect(fenetre, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  auto* fermeture = new Fermeture{fenetre, vue, app.travauxAvantFermeture};
  g_object_set_data_full(
      G_OBJECT(fenetre), "zivaro-fermeture", fermeture, +[](gpointer f) { delete static_cast<Fermeture*>(f); });
  g_signal_connect(fenetre, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer f) -> gboolean {
                     demanderFermeture(*static_cast<Fermeture*>(f));
                     return TRUE;
                   }),
                   fermeture);
  g_signal_connect_swapped(vue, "close",
                           G_CALLBACK(+[](gpointer f) { demanderFermeture(*static_cast<Fermeture*>(f)); }), fermeture);
  gtk_widget_show_all(fenetre);
  app.imprimante->attacher(GTK_WINDOW(fenetre));
  gtk_widget_grab_focus(GTK_WIDGET(vue));
  return vue;  // the window keeps it alive
}

void demarrerAutomatisation(WebKitWebContext*, WebKitAutomationSession* session, gpointer donnees) {
  g_autoptr(WebKitApplicationInfo) info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(identite::nom).c_str());
  webkit_application_info_set_version(info, versionProduit.majeur, versionProduit.mineur, versionProduit.correctif);
  webkit_automation_session_set_application_info(session, info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(+[](WebKitAutomationSession*, gpointer d) -> WebKitWebView* {
                     return creerFenetre(*static_cast<Application*>(d));
                   }),
                   donnees);
}

}  // namespace

int executerFenetre(TableCommandes& table, const ContexteApplication& contexte, OptionsFenetre options) {
  // The desktop matches the window to com.zivaro.orbelle.desktop by these: the program
  // name is the Wayland application id and the X11 WM_CLASS instance, the program class
  // its WM_CLASS class. GTK takes the class from its --class option before it opens the
  // display, so that the hidden group leader window carries it too.
  const std::string identifiant(identite::identifiantPaquet);
  g_set_prgname(identifiant.c_str());
  std::string programme = identifiant;
  std::string optionClasse = "--class=" + identifiant;
  char* arguments[] = {programme.data(), optionClasse.data(), nullptr};
  int nombreArguments = 2;
  char** argumentsGtk = arguments;
  if (!gtk_init_check(&nombreArguments, &argumentsGtk))
    throw std::runtime_error("aucun affichage graphique disponible");

  // The web view's own storage (IndexedDB, localStorage) lives in a per-user folder
  // named after the application identifier.
  const auto base = plateforme::dossierDonneesLocales() / std::string(identite::identifiantPaquet);
  const std::string donnees = (base / "vue-web").string();
  const std::string cache = (base / "cache").string();
  g_autoptr(WebKitWebsiteDataManager) gestionnaire = webkit_website_data_manager_new(
      "base-data-directory", donnees.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  g_autoptr(WebKitWebContext) web = webkit_web_context_new_with_website_data_manager(gestionnaire);
  if (!web) throw std::runtime_error("contexte web impossible à créer");
  enregistrerSchemaAssets(web, *contexte.assets);

  Imprimante imprimante(options.fichierImpression);
  enregistrerCommandeImpression(table, [&imprimante](const std::string& html, const std::string& nom, bool paysage) {
    imprimante.imprimer(html, nom, paysage);
  });
  if (options.mesurerDemarrage) enregistrerCommandesMesure(table);

  g_autoptr(WebKitUserContentManager) contenu = webkit_user_content_manager_new();
  installerPont(contenu, table);
  if (options.mesurerDemarrage) injecterMesureDemarrage(contenu);

  Application app{&contexte, web, contenu, options.automatisation, &imprimante, &options.travauxAvantFermeture};
  if (options.automatisation) {
    webkit_web_context_set_automation_allowed(web, TRUE);
    g_signal_connect(web, "automation-started", G_CALLBACK(demarrerAutomatisation), &app);
  } else {
    WebKitWebView* vue = creerFenetre(app);
    webkit_web_view_load_uri(vue, contexte.fenetre.document.c_str());
  }
  gtk_main();
  return 0;
}

}  // namespace zivaro
