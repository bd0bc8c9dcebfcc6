/*
 * Serves the asset table through a WebKit custom URI scheme. enregistrerSchemaAssets registers the
 * scheme with a heap Service that points at the table, and marks the scheme secure and
 * CORS-enabled. repondre answers each request from the table, with the file's content type and the
 * headers from assets::entetesReponse. surOrigineAssets is the origin check used both here and by
 * the bridge's navigation filter.
 */
#include "gtk/schema_assets.hpp"

#include <string_view>

#include "assets/politique_securite.hpp"

namespace zivaro {
namespace {

// Holds only a pointer, so the table must outlive the scheme's registration in the web context.
struct Service {
  const assets::TableAssets* table;
};

void repondre(WebKitURISchemeRequest* requete, gpointer donnees) {
  const auto* service = static_cast<const Service*>(donnees);
  const char* uri = webkit_uri_scheme_request_get_uri(requete);
  // Addresses off the asset origin fail as not found before the table is asked.
  if (!surOrigineAssets(uri)) {
    g_autoptr(GError) erreur = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Origine inconnue");
    webkit_uri_scheme_request_finish_error(requete, erreur);
    return;
  }
  // Percent-decoded path; a missing or empty path is served as "/".
  g_autofree char* chemin = g_uri_unescape_string(webkit_uri_scheme_request_get_path(requete), nullptr);
  auto fichier = service->table->servir(chemin && *chemin ? chemin : "/");
  if (!fichier) {
    g_autoptr(GError) erreur = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "index.html introuvable");
    webkit_uri_scheme_request_finish_error(requete, erreur);
    return;
  }
  std::string type(fichier->typeContenu);
  // Moved to the heap so the GBytes can point at its buffer without a copy. The free function
  // deletes the string when the last reference to the bytes goes.
  auto* contenu = new std::string(std::move(fichier->contenu));
  g_autoptr(GBytes) octets = g_bytes_new_with_free_func(
      contenu->data(), contenu->size(), [](gpointer p) { delete static_cast<std::string*>(p); }, contenu);
  g_autoptr(GInputStream) flux = g_memory_input_stream_new_from_bytes(octets);
  g_autoptr(WebKitURISchemeResponse) reponse =
      webkit_uri_scheme_response_new(flux, static_cast<gint64>(g_bytes_get_size(octets)));
  webkit_uri_scheme_response_set_status(reponse, 200, "OK");
  webkit_uri_scheme_response_set_content_type(reponse, type.c_str());
  const auto liste = assets::entetesReponse(*fichier);
  // Handed over in full to the response below; nothing between can throw.
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [nom, valeur] : liste) soup_message_headers_append(entetes, nom.c_str(), valeur.c_str());
  webkit_uri_scheme_response_set_http_headers(reponse, entetes);
  webkit_uri_scheme_request_finish_with_response(requete, reponse);
}

}  // namespace

bool surOrigineAssets(const char* uri) {
  if (!uri) return false;
  std::string_view u(uri);
  std::string origine = std::string(assets::origineAssets);
  // Exact origin or origin plus "/": for an origin O, both O and O/page pass, while Ox fails
  // because the next character is not a slash.
  return u == origine || u.starts_with(origine + "/");
}

void enregistrerSchemaAssets(WebKitWebContext* contexte, const assets::TableAssets& table) {
  // Freed by the destroy notify when the context drops the scheme.
  auto* service = new Service{&table};
  std::string schema(assets::schemaAssets);
  webkit_web_context_register_uri_scheme(contexte, schema.c_str(), repondre, service,
                                         [](gpointer p) { delete static_cast<Service*>(p); });
  WebKitSecurityManager* securite = webkit_web_context_get_security_manager(contexte);
  webkit_security_manager_register_uri_scheme_as_secure(securite, schema.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, schema.c_str());
}

}  // namespace zivaro
