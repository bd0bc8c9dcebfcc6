/*
 * Links the page to the command table. The injected script posts {cmd, args} as a JSON string on a
 * named handler. recevoir parses it, calls the table, and replies with the result as compact JSON
 * text or an error message, which invoke parses or rejects. decider and the create handler keep
 * each view on the asset origin and open no new windows.
 */
#include "main/pont_webview.hpp"

#include <string>
#include <string_view>

#include "json_compact.hpp"
#include "main/schema_assets.hpp"

namespace zivaro {
namespace {

// Must match the handler name the script reads from messageHandlers.
constexpr const char* nomCanal = "zivaro";

// Does nothing in sub-frames or when the handler is absent. The property is non-enumerable and
// read-only, and the object is frozen, so the page cannot replace invoke.
constexpr const char* scriptPont = R"JS((() => {
  const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zivaro;
  if (!canal || window.top !== window) return;
  const invoke = (cmd, args) =>
    canal.postMessage(JSON.stringify({ cmd, args: args === undefined ? {} : args })).then((t) => JSON.parse(t));
  Object.defineProperty(window, "__ZIVARO_HOTE__", { value: Object.freeze({ invoke }), enumerable: false });
})();)JS";

// A non-string message leaves texte empty, so parsing fails into the same error. parse is called
// with exceptions off and marks bad input as discarded. Missing args become an empty object.
// Returning TRUE marks the message as answered.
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
  // jsonCompact replaces invalid UTF-8 instead of throwing, so a reply is always sent.
  std::string json = jsonCompact(r.resultat);
  g_autoptr(JSCValue) resultat = jsc_value_new_string(jsc_value_get_context(valeur), json.c_str());
  webkit_script_message_reply_return_value(reponse, resultat);
  return TRUE;
}

// A null URI becomes the empty string and is refused.
bool adressePermise(const char* uri) {
  if (surOrigineAssets(uri)) return true;
  std::string_view u = uri ? uri : "";
  // Blank and srcdoc frames inherit the page's origin (the print frame uses one).
  return u == "about:blank" || u == "about:srcdoc";
}

// Responses fall through to the default handling. A new-window action is always ignored, as is any
// navigation away from allowed addresses. TRUE stops the default handling for ignored ones.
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
  // Injected in the top frame only, at document start, so invoke exists before the page's own
  // scripts run.
  g_autoptr(WebKitUserScript) script = webkit_user_script_new(
      scriptPont, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(contenu, script);
  webkit_user_content_manager_register_script_message_handler_with_reply(contenu, nomCanal, nullptr);
  std::string signal = std::string("script-message-with-reply-received::") + nomCanal;
  // The table must outlive the content manager. const_cast is needed only because the user data
  // pointer is non-const, and recevoir casts it back to const.
  g_signal_connect(contenu, signal.c_str(), G_CALLBACK(recevoir), const_cast<TableCommandes*>(&table));
}

void confinerVue(WebKitWebView* vue) {
  g_signal_connect(vue, "decide-policy", G_CALLBACK(decider), nullptr);
  // Returning null creates no view for window.open or targeted links.
  g_signal_connect(vue, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* { return nullptr; }),
                   nullptr);
}

}  // namespace zivaro
