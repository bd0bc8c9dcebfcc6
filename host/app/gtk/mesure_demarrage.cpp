/*
 * Registers the two start-up measurement commands and injects the page script that calls them. The
 * script calls mesure_pont as soon as it runs, then watches the DOM until the lock screen or the
 * owner set-up element appears, and calls mesure_ecran one frame later. Each command prints a
 * timestamp line on stdout. The second one also ends the GTK main loop, so the run stops once the
 * first face is shown.
 */
#include "gtk/mesure_demarrage.hpp"

#include <chrono>
#include <cstdio>

#include <gtk/gtk.h>

namespace zivaro {
namespace {

// After the face is in the DOM: a frame callback runs before that frame is painted,
// a task queued from it runs after.
constexpr const char* scriptMesure = R"JS((() => {
  const h = window.__ZIVARO_HOTE__;
  if (!h) return;
  h.invoke("mesure_pont", {});
  const face = () => document.querySelector("#ecran-connexion, #bouton-creer-proprietaire");
  const observateur = new MutationObserver(() => {
    if (!face()) return;
    observateur.disconnect();
    requestAnimationFrame(() => setTimeout(() => h.invoke("mesure_ecran", {}), 0));
  });
  observateur.observe(document, { childList: true, subtree: true });
})();)JS";

// Milliseconds since the system clock's epoch, printed as a line such as ecran_epoch_ms=<n>.
// Flushing makes a reader on a pipe see the line at once, rather than when the buffer fills or the
// process exits.
void imprimerInstant(const char* nom) {
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  std::printf("%s=%lld\n", nom, static_cast<long long>(ms));
  std::fflush(stdout);
}

}  // namespace

void enregistrerCommandesMesure(TableCommandes& table) {
  table.ajouter({"mesure_pont", {}, [](const nlohmann::json&) {
                   imprimerInstant("pont_epoch_ms");
                   return nlohmann::json(nullptr);
                 }});
  table.ajouter({"mesure_ecran", {}, [](const nlohmann::json&) {
                   imprimerInstant("ecran_epoch_ms");
                   // Quits the main loop from inside the bridge call, so registering this command
                   // is only fit for a run made to measure start-up.
                   gtk_main_quit();
                   return nlohmann::json(nullptr);
                 }});
}

void injecterMesureDemarrage(WebKitUserContentManager* contenu) {
  // Injected in the top frame at document start, so the MutationObserver is in place before the
  // page adds its first face.
  g_autoptr(WebKitUserScript) script =
      webkit_user_script_new(scriptMesure, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(contenu, script);
}

}  // namespace zivaro
