/*
 * Holds the two scripts injected into the page and turns a page message into an action for the
 * window. scriptPont gives the top document a frozen invoke function, whose promise is settled by
 * the host's reply carrying the same id. scriptFermeture asks the page to finish its work.
 * traiterMessage checks each message, calls the command table and builds the compact JSON reply.
 */
#include "webview2/messages_pont.hpp"

#include <nlohmann/json.hpp>

#include "json_compact.hpp"
#include "webview2/origine.hpp"

namespace zivaro::webview2 {

// Frames other than the top document get no bridge. The property is non-enumerable, non-writable
// and non-configurable, so the page cannot replace it.
const char* const scriptPont = R"JS((() => {
  if (window.top !== window || !window.chrome || !window.chrome.webview) return;
  const canal = window.chrome.webview;
  const attente = new Map();
  let numero = 0;
  canal.addEventListener("message", (e) => {
    const m = e.data;
    const appel = m && attente.get(m.id);
    if (!appel) return;
    attente.delete(m.id);
    if (m.ok) appel.resoudre(m.resultat);
    else appel.rejeter(new Error(m.erreur));
  });
  const invoke = (cmd, args) =>
    new Promise((resoudre, rejeter) => {
      const id = ++numero;
      attente.set(id, { resoudre, rejeter });
      canal.postMessage(JSON.stringify({ id, cmd, args: args === undefined ? {} : args }));
    });
  Object.defineProperty(window, "__ZIVARO_HOTE__", { value: Object.freeze({ invoke }), enumerable: false });
})();)JS";

// If no listener cancels the event, the page answers false at once. A listener that calls
// preventDefault is expected to dispatch the ready event later, which answers true.
const char* const scriptFermeture = R"JS((() => {
  const fin = (pret) => window.chrome.webview.postMessage(JSON.stringify({ fermeture: pret }));
  document.addEventListener("zivaro-pont-fermeture-prete", () => fin(true), { once: true });
  if (document.dispatchEvent(new CustomEvent("zivaro-pont-fermeture", { cancelable: true }))) fin(false);
})();)JS";

// Messages from another origin, unparsable text and non-objects all yield a default-constructed
// ActionMessage.
ActionMessage traiterMessage(const TableCommandes& table, std::string_view source, std::string_view texte) {
  if (!surOrigine(source, origineApplication)) return {};
  auto message = nlohmann::json::parse(texte, nullptr, false);
  if (!message.is_object()) return {};
  if (message.contains("fermeture")) return {ActionMessage::Genre::FermeturePrete, {}};
  // Without an integer id no reply could be matched on the page, so nothing is sent.
  if (!message.contains("id") || !message["id"].is_number_integer()) return {};

  nlohmann::json reponse{{"id", message["id"]}};
  // A missing or non-string cmd still gets a reply, so the page's promise is rejected instead of
  // left pending.
  if (!message.contains("cmd") || !message["cmd"].is_string()) {
    reponse["ok"] = false;
    reponse["erreur"] = "Appel invalide : nom de commande attendu";
  } else {
    Reponse r = table.appeler(message["cmd"].get<std::string>(),
                              message.contains("args") ? message["args"] : nlohmann::json::object());
    reponse["ok"] = r.ok;
    if (r.ok)
      reponse["resultat"] = std::move(r.resultat);
    else
      reponse["erreur"] = std::move(r.erreur);
  }
  return {ActionMessage::Genre::Repondre, jsonCompact(reponse)};
}

}  // namespace zivaro::webview2
