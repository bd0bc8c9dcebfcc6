#pragma once
#include <string>
#include <string_view>

#include "pont/table_commandes.hpp"

namespace zivaro::webview2 {

// Page side, run at the start of every document: window.__ZIVARO_HOTE__.invoke(cmd,
// args) in the top frame only. Each call is posted as the text {"id", "cmd", "args"};
// the answer comes back as a JSON message {"id", "ok", "resultat"} or {"id", "ok",
// "erreur"}.
extern const char* const scriptPont;

// Run in the page when its window is asked to close (the page's side is
// interface/hote/fermetureFenetre.ts): the page answers {"fermeture": true} once its
// last work is done, {"fermeture": false} at once when no page script took the request.
extern const char* const scriptFermeture;

struct ActionMessage {
  enum class Genre {
    Ignorer,         // from another origin, or not a call: nothing answers
    Repondre,        // `reponse` goes back to the page as a JSON message
    FermeturePrete,  // the page has finished its last work
  };
  Genre genre = Genre::Ignorer;
  std::string reponse;
};

// One message of the top frame (WebView2 delivers the top document's messages alone
// to the view's handler), `source` the address of the document that posted it: only
// the application's origin reaches the command table.
ActionMessage traiterMessage(const TableCommandes& table, std::string_view source, std::string_view texte);

}  // namespace zivaro::webview2
