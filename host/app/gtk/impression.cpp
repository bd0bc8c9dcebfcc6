#include "gtk/impression.hpp"

#include <memory>
#include <string_view>

namespace zivaro {
namespace {

struct Travail {
  std::string nom;
  bool paysage = false;
  std::filesystem::path fichier;
  GtkWindow* parent = nullptr;
  GtkWidget* fenetre = nullptr;  // off screen; holds the view
  bool lance = false;
  std::function<void()> apres;
};

void terminer(Travail* travail) {
  // Later, not inside one of the view's own signals.
  g_idle_add_once(
      +[](gpointer d) {
        std::unique_ptr<Travail> t(static_cast<Travail*>(d));
        gtk_widget_destroy(t->fenetre);
        if (t->apres) t->apres();
      },
      travail);
}

void lancer(WebKitWebView* vue, Travail* travail) {
  travail->lance = true;
  g_autoptr(WebKitPrintOperation) operation = webkit_print_operation_new(vue);
  g_autoptr(GtkPaperSize) a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
  g_autoptr(GtkPageSetup) page = gtk_page_setup_new();
  gtk_page_setup_set_paper_size(page, a4);
  gtk_page_setup_set_orientation(page,
                                 travail->paysage ? GTK_PAGE_ORIENTATION_LANDSCAPE : GTK_PAGE_ORIENTATION_PORTRAIT);
  g_autoptr(GtkPrintSettings) reglages = gtk_print_settings_new();
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, travail->nom.c_str());
  webkit_print_operation_set_page_setup(operation, page);
  g_signal_connect_swapped(operation, "finished", G_CALLBACK(terminer), travail);

  if (travail->fichier.empty()) {
    webkit_print_operation_set_print_settings(operation, reglages);
    if (webkit_print_operation_run_dialog(operation, travail->parent) != WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
      g_signal_handlers_disconnect_by_data(operation, travail);
      terminer(travail);
    }
    return;
  }
  g_autofree char* uri = g_filename_to_uri(travail->fichier.c_str(), nullptr, nullptr);
  gtk_print_settings_set_printer(reglages, "Print to File");
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(reglages, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  webkit_print_operation_set_print_settings(operation, reglages);
  webkit_print_operation_print(operation);
}

// The print page is one document with its styles inline and its images as data URLs:
// the view loads nothing else, whatever the page asks for, so printing never reaches
// the network or the disk.
constexpr const char* pageImpression = "about:blank";
constexpr const char* politiqueImpression =
    "default-src 'none'; img-src data:; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'";

// The page itself, loaded as about:blank, is the only navigation: no refresh towards
// an address, no frame of one, no new window.
gboolean deciderImpression(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(navigation));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && g_strcmp0(uri, pageImpression) == 0) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Hints that open a connection or look a name up ahead of any load: no content policy
// governs them.
void sansAnticipation(WebKitSettings* reglages) {
  g_autoptr(WebKitFeatureList) fonctions = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(fonctions); ++i) {
    WebKitFeature* fonction = webkit_feature_list_get(fonctions, i);
    const std::string_view nom = webkit_feature_get_identifier(fonction);
    if (nom == "LinkPreconnect" || nom == "LinkDNSPrefetch")
      webkit_settings_set_feature_enabled(reglages, fonction, FALSE);
  }
}

void chargement(WebKitWebView* vue, WebKitLoadEvent evenement, gpointer donnees) {
  auto* travail = static_cast<Travail*>(donnees);
  if (evenement == WEBKIT_LOAD_FINISHED && !travail->lance) lancer(vue, travail);
}

}  // namespace

void Imprimante::imprimer(const std::string& html, const std::string& nomTravail, bool paysage) {
  auto* travail = new Travail{nomTravail, paysage, fichier_, parent_, nullptr, false, apresTravail_};
  // The page is data only: no script runs in it and it is never kept.
  g_autoptr(WebKitSettings) reglages = webkit_settings_new();
  webkit_settings_set_enable_javascript(reglages, FALSE);
  webkit_settings_set_enable_developer_extras(reglages, FALSE);
  sansAnticipation(reglages);
  g_autoptr(WebKitWebContext) contexte = webkit_web_context_new_ephemeral();
  auto* vue = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte, "settings", reglages,
                                           "default-content-security-policy", politiqueImpression, nullptr));
  travail->fenetre = gtk_offscreen_window_new();
  gtk_container_add(GTK_CONTAINER(travail->fenetre), GTK_WIDGET(vue));
  gtk_widget_show_all(travail->fenetre);
  g_signal_connect(vue, "decide-policy", G_CALLBACK(deciderImpression), nullptr);
  g_signal_connect(vue, "load-changed", G_CALLBACK(chargement), travail);
  webkit_web_view_load_html(vue, html.c_str(), pageImpression);
}

}  // namespace zivaro
