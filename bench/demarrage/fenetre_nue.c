/* The floor for the desktop start-up figure: a bare WebKitGTK window that loads one
 * small page making one message-handler call. Prints the wall-clock instant (ms since
 * 1970) of that call on stdout, then quits. */
#include <stdio.h>
#include <sys/time.h>
#include <webkit2/webkit2.h>

static void au_message(WebKitUserContentManager* ucm, WebKitJavascriptResult* r, gpointer d) {
  (void)ucm;
  (void)r;
  (void)d;
  struct timeval tv;
  gettimeofday(&tv, NULL);
  printf("pont_epoch_ms=%lld\n", (long long)tv.tv_sec * 1000 + tv.tv_usec / 1000);
  fflush(stdout);
  gtk_main_quit();
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(fenetre), 1200, 800);
  WebKitUserContentManager* ucm = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(ucm, "banc");
  g_signal_connect(ucm, "script-message-received::banc", G_CALLBACK(au_message), NULL);
  GtkWidget* vue = webkit_web_view_new_with_user_content_manager(ucm);
  gtk_container_add(GTK_CONTAINER(fenetre), vue);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(vue),
                            "<!doctype html><p>banc</p>"
                            "<script>window.webkit.messageHandlers.banc.postMessage('x')</script>",
                            "about:blank");
  gtk_widget_show_all(fenetre);
  gtk_main();
  return 0;
}
