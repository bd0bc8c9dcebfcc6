// Needs a display: CTest runs it under xvfb-run.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "main/vue_application.hpp"

namespace {

TEST(VueApplication, AucunOutilDeDeveloppementNiInspecteur) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "aucun affichage : lancer sous xvfb-run";
  g_autoptr(WebKitWebContext) web = webkit_web_context_new_ephemeral();
  g_autoptr(WebKitUserContentManager) contenu = webkit_user_content_manager_new();
  for (bool automatisation : {false, true}) {
    g_autoptr(WebKitWebView) vue = zivaro::creerVue(web, contenu, automatisation);
    ASSERT_NE(vue, nullptr);
    EXPECT_FALSE(webkit_settings_get_enable_developer_extras(webkit_web_view_get_settings(vue)))
        << "automatisation=" << automatisation;
  }
}

}  // namespace
