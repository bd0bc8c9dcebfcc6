#include "gtk/pont_webview.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "gtk/schema_assets.hpp"
#include "json_compact.hpp"

namespace zivaro {
namespace {

constexpr const char* nomCanal = "zivaro";

// The handler lives in a script world of its own, reached only by the script below,
// which runs in the top frame alone: no other frame, whatever its origin, finds the
// handler (WebKit does not tell which frame posted a message).
constexpr const char* mondePont = "zivaro-pont";

// Top frame, page world: window.__ZIVARO_HOTE__.invoke(cmd, args). Each call goes
// to the bridge's world as a DOM event on the document, its detail the call's number,
// a line break and the message; a call made before that world's script is in place
// waits for its "ready" event. The answer comes back the same way, its detail the
// number, a line break, "1" and the JSON result or "0" and the error text.
constexpr const char* scriptPage = R"JS((() => {
  if (window.top !== window) return;
  const attente = new Map();
  const enFile = [];
  let numero = 0;
  const transmettre = (detail) =>
    !document.dispatchEvent(new CustomEvent("zivaro-pont-appel", { detail, cancelable: true }));
  document.addEventListener("zivaro-pont-pret", () => {
    while (enFile.length) transmettre(enFile.shift());
  });
  document.addEventListener("zivaro-pont-reponse", (e) => {
    const fin = e.detail.indexOf("\n");
    const id = Number(e.detail.slice(0, fin));
    const appel = attente.get(id);
    if (!appel) return;
    attente.delete(id);
    const texte = e.detail.slice(fin + 2);
    if (e.detail[fin + 1] === "1") appel.resoudre(JSON.parse(texte));
    else appel.rejeter(new Error(texte));
  });
  const invoke = (cmd, args) =>
    new Promise((resoudre, rejeter) => {
      const id = ++numero;
      attente.set(id, { resoudre, rejeter });
      const detail = id + "\n" + JSON.stringify({ cmd, args: args === undefined ? {} : args });
      if (!transmettre(detail)) enFile.push(detail);
    });
  Object.defineProperty(window, "__ZIVARO_HOTE__", { value: Object.freeze({ invoke }), enumerable: false });
})();)JS";

// Top frame, bridge world: takes each call (cancelling the event tells the page it
// was taken), posts it to the host and answers under the call's number.
constexpr const char* scriptMonde = R"JS((() => {
  const canal = window.webkit.messageHandlers.zivaro;
  const repondre = (detail) => document.dispatchEvent(new CustomEvent("zivaro-pont-reponse", { detail }));
  document.addEventListener("zivaro-pont-appel", (e) => {
    if (typeof e.detail !== "string") return;
    e.preventDefault();
    const fin = e.detail.indexOf("\n");
    const id = e.detail.slice(0, fin);
    canal.postMessage(e.detail.slice(fin + 1)).then(
      (valeur) => repondre(id + "\n1" + valeur),
      (erreur) => repondre(id + "\n0" + String((erreur && erreur.message) || erreur)),
    );
  });
  document.dispatchEvent(new CustomEvent("zivaro-pont-pret"));
})();)JS";

// The request's answer is true once the page is done, false when no page script took it.
constexpr const char* scriptFermeture = R"JS(return await new Promise((fin) => {
  document.addEventListener("zivaro-pont-fermeture-prete", () => fin(true), { once: true });
  if (document.dispatchEvent(new CustomEvent("zivaro-pont-fermeture", { cancelable: true }))) fin(false);
});)JS";

// Shared by the page's answer and the deadline; the answer's callback, which WebKit
// always calls (with an error once cancelled or once the view is gone), frees it.
struct DerniersTravaux {
  std::function<void()> suite;
  GCancellable* annulation = g_cancellable_new();
  guint delai = 0;

  void terminer() {
    if (!suite) return;
    auto s = std::exchange(suite, nullptr);
    s();
  }
};

void travauxFinis(GObject* vue, GAsyncResult* resultat, gpointer donnees) {
  auto* d = static_cast<DerniersTravaux*>(donnees);
  g_autoptr(GError) erreur = nullptr;
  g_autoptr(JSCValue) valeur =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(vue), resultat, &erreur);
  if (d->delai) g_source_remove(d->delai);
  d->delai = 0;
  d->terminer();
  g_object_unref(d->annulation);
  delete d;
}

gboolean delaiEcoule(gpointer donnees) {
  auto* d = static_cast<DerniersTravaux*>(donnees);
  d->delai = 0;
  // Held here: cancelling may call the answer's callback, which frees `d`.
  g_autoptr(GCancellable) annulation = G_CANCELLABLE(g_object_ref(d->annulation));
  d->terminer();
  g_cancellable_cancel(annulation);
  return G_SOURCE_REMOVE;
}

gboolean recevoir(WebKitUserContentManager*, JSCValue* valeur, WebKitScriptMessageReply* reponse, gpointer donnees) {
  const auto* table = static_cast<const TableCommandes*>(donnees);
  std::string texte;
  if (jsc_value_is_string(valeur)) {
    g_autofree char* brut = jsc_value_to_string(valeur);
    texte = brut;
  }
  auto message = nlohmann::json::parse(texte, nullptr, false);
  if (message.is_discarded() || !message.is_object() || !message.contains("cmd") || !message["cmd"].is_string()) {
    webkit_script_message_reply_return_error_message(reponse, "Appel invalide : nom de commande attendu");
    return TRUE;
  }
  Reponse r = table->appeler(message["cmd"].get<std::string>(),
                             message.contains("args") ? message["args"] : nlohmann::json::object());
  if (!r.ok) {
    webkit_script_message_reply_return_error_message(reponse, r.erreur.c_str());
    return TRUE;
  }
  std::string json = jsonCompact(r.resultat);
  g_autoptr(JSCValue) resultat = jsc_value_new_string(jsc_value_get_context(valeur), json.c_str());
  webkit_script_message_reply_return_value(reponse, resultat);
  return TRUE;
}

bool adressePermise(const char* uri) {
  if (surOrigineAssets(uri)) return true;
  std::string_view u = uri ? uri : "";
  // Blank and srcdoc frames inherit the page's origin (the print frame uses one).
  return u == "about:blank" || u == "about:srcdoc";
}

gboolean decider(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(navigation));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !adressePermise(uri)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

void installerPont(WebKitUserContentManager* contenu, const TableCommandes& table) {
  g_autoptr(WebKitUserScript) page = webkit_user_script_new(
      scriptPage, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  g_autoptr(WebKitUserScript) monde =
      webkit_user_script_new_for_world(scriptMonde, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, mondePont, nullptr, nullptr);
  webkit_user_content_manager_add_script(contenu, page);
  webkit_user_content_manager_add_script(contenu, monde);
  webkit_user_content_manager_register_script_message_handler_with_reply(contenu, nomCanal, mondePont);
  std::string signal = std::string("script-message-with-reply-received::") + nomCanal;
  g_signal_connect(contenu, signal.c_str(), G_CALLBACK(recevoir), const_cast<TableCommandes*>(&table));
}

void demanderDerniersTravaux(WebKitWebView* vue, guint delaiMs, std::function<void()> suite) {
  auto* d = new DerniersTravaux{std::move(suite)};
  d->delai = g_timeout_add(delaiMs, delaiEcoule, d);
  webkit_web_view_call_async_javascript_function(vue, scriptFermeture, -1, nullptr, mondePont, nullptr, d->annulation,
                                                 travauxFinis, d);
}

void confinerVue(WebKitWebView* vue) {
  g_signal_connect(vue, "decide-policy", G_CALLBACK(decider), nullptr);
  g_signal_connect(vue, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* { return nullptr; }),
                   nullptr);
}

}  // namespace zivaro
