#include "gtk/vue_application.hpp"

namespace zivaro {

WebKitWebView* creerVue(WebKitWebContext* web, WebKitUserContentManager* contenu, bool automatisation) {
  g_autoptr(WebKitSettings) reglages = webkit_settings_new();
  // Off whatever WebKit's default: the inspector (by keyboard or the context menu's
  // "Inspect Element") would hand the page's storage, session marker included, to
  // whoever sits at a locked window.
  webkit_settings_set_enable_developer_extras(reglages, FALSE);
  return WEBKIT_WEB_VIEW(
      g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web, "user-content-manager", contenu,
                                     "settings", reglages, "is-controlled-by-automation", automatisation, nullptr)));
}

}  // namespace zivaro
