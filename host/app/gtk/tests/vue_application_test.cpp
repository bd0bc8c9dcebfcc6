// Needs a display: CTest runs it under xvfb-run.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "fenetre/commande_impression.hpp"
#include "gtk/impression.hpp"
#include "gtk/vue_application.hpp"
#include "pont/table_commandes.hpp"

namespace {

// Creates a view for both values of the automation flag and checks that developer extras stay off
// in each.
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

// Output of a command line, empty when it cannot run.
std::string sortieDe(const std::string& commande) {
  std::string texte;
  // If popen fails the result is the empty string, which the callers' searches then treat as
  // missing text.
  if (FILE* sortie = popen(commande.c_str(), "r")) {
    std::array<char, 256> tampon{};
    while (std::fgets(tampon.data(), tampon.size(), sortie)) texte += tampon.data();
    pclose(sortie);
  }
  return texte;
}

// Runs the main loop until `fait`; a bound keeps a lost event from hanging the suite.
void attendreEvenement(const bool& fait) {
  bool abandon = false;
  // A 120-second timer sets abandon, and the loop below stops on either flag.
  const guint garde = g_timeout_add_seconds(
      120,
      +[](gpointer a) -> gboolean {
        *static_cast<bool*>(a) = true;
        return G_SOURCE_REMOVE;
      },
      &abandon);
  while (!fait && !abandon) gtk_main_iteration_do(TRUE);
  // Removed only while still pending: once fired, it returned G_SOURCE_REMOVE and its id is no
  // longer valid.
  if (!abandon) g_source_remove(garde);
}

// Prints `html` through the command into a fresh file and returns its path once the job
// has ended.
std::filesystem::path imprimer(const std::string& html, const std::string& orientation) {
  // A folder per process, emptied first, so a PDF left by an earlier run cannot pass for this
  // job's output.
  const auto dossier = std::filesystem::temp_directory_path() / ("zivaro-impression-" + std::to_string(getpid()));
  std::filesystem::remove_all(dossier);
  std::filesystem::create_directories(dossier);
  const auto fichier = dossier / "sortie.pdf";
  zivaro::TableCommandes table;
  // Given a file, the printer writes the PDF there with no dialog, which suits a run with no one
  // at the screen.
  zivaro::Imprimante imprimante(fichier);
  bool fini = false;
  imprimante.apresChaqueTravail([&fini] { fini = true; });
  // The lambda captures the printer by reference; that holds because this function waits for the
  // job to end before returning.
  zivaro::enregistrerCommandeImpression(table, [&imprimante](const std::string& h, const std::string& nom,
                                                             bool paysage) { imprimante.imprimer(h, nom, paysage); });

  // The command returns as soon as the job is queued; completion is seen through the
  // apresChaqueTravail callback.
  const auto reponse =
      table.appeler("imprimer_page_html", {{"html", html}, {"nomTravail", "Liste"}, {"orientation", orientation}});
  EXPECT_TRUE(reponse.ok) << reponse.erreur;
  attendreEvenement(fini);
  EXPECT_TRUE(fini) << "l'impression ne s'est pas terminée";
  return fichier;
}

bool estUnPdf(const std::filesystem::path& fichier) {
  std::ifstream flux(fichier, std::ios::binary);
  std::array<char, 5> entete{};
  // Reads the first five bytes. On a missing or short file the zero-initialised array fails the
  // comparison, so the result is false.
  flux.read(entete.data(), 5);
  return std::string(entete.data(), 5) == "%PDF-";
}

// Only the print page reaches the paper, on A4 in its orientation.
TEST(Impression, ImprimeLaPageSeuleEnA4DansLeFichierDemande) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "aucun affichage : lancer sous xvfb-run";
  // The script would write visible text if it ran; the check below requires that text to be absent
  // from the PDF.
  const auto fichier =
      imprimer("<h1>Liste imprimee</h1><script>document.write('script execute')</script>", "landscape");
  ASSERT_TRUE(estUnPdf(fichier)) << "aucun PDF imprimé";
  const std::string texte = sortieDe("pdftotext '" + fichier.string() + "' - 2>/dev/null");
  EXPECT_NE(texte.find("Liste imprimee"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("script execute"), std::string::npos) << "le script de la page a tourné";
  // A4 is 595 by 842 points, so width 842 by height 595 means landscape.
  EXPECT_NE(sortieDe("pdfinfo '" + fichier.string() + "' 2>/dev/null").find("842 x 595 pts (A4)"), std::string::npos)
      << "pas en A4 paysage : " << sortieDe("pdfinfo '" + fichier.string() + "' 2>&1");
  std::filesystem::remove_all(fichier.parent_path());
}

// Whatever the page names, the print view loads only the page and its data URLs: a
// loopback listener named by every kind of reference sees no connection at all.
TEST(Impression, NeChargeRienDAutreQueLaPageEtSesDonnees) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "aucun affichage : lancer sous xvfb-run";
  // Listens on loopback port 0, letting the system choose a free port, which is read back from
  // liee.
  g_autoptr(GSocketService) ecoute = g_socket_service_new();
  g_autoptr(GInetAddress) boucle = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  g_autoptr(GSocketAddress) adresse = g_inet_socket_address_new(boucle, 0);
  g_autoptr(GSocketAddress) liee = nullptr;
  ASSERT_TRUE(g_socket_listener_add_address(G_SOCKET_LISTENER(ecoute), adresse, G_SOCKET_TYPE_STREAM,
                                            G_SOCKET_PROTOCOL_TCP, nullptr, &liee, nullptr));
  int connexions = 0;
  // Counts every incoming connection. Returning FALSE leaves the connection unhandled, so it is
  // dropped and later handlers still run.
  g_signal_connect(ecoute, "incoming",
                   G_CALLBACK(+[](GSocketService*, GSocketConnection*, GObject*, gpointer n) -> gboolean {
                     ++*static_cast<int*>(n);
                     return FALSE;
                   }),
                   &connexions);
  g_socket_service_start(ecoute);
  const std::string base =
      "http://127.0.0.1:" + std::to_string(g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(liee)));
  // An inline image, the only resource the page may show. The last check expects exactly one image
  // of its size in the PDF.
  const std::string carre =
      "data:image/"
      "png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4z8AARAwQCgAf7gP9i18U1AAAAABJRU5ErkJggg==";
  // "@" stands for the listener's address.
  const std::string references[] = {
      "<link rel=stylesheet href=@/x.css>",
      "<link rel=preconnect href=@>",
      "<link rel=preload as=image href=@/p.png>",
      "<link rel=icon href=@/i.ico>",
      "<meta http-equiv=refresh content='0;url=@/r'>",
      "<style>@import url(@/i.css);@font-face{font-family:F;src:url(@/f.woff)}"
      "h1{font-family:F;background:url(@/b.png)}</style>",
      "<img src=@/y.png>",
      "<img srcset='@/s.png 2x'>",
      "<svg><image href=@/g.png width=5 height=5 /></svg>",
      "<iframe src=@/cadre></iframe>",
      "<iframe srcdoc='<img src=@/d.png>'></iframe>",
      "<object data=@/o></object>",
      "<video poster=@/v.png src=@/v.mp4></video>",
  };
  std::string page = "<!doctype html><html><body><h1>Page sans ressource</h1><img src=" + carre + ">";
  for (std::string r : references) {
    for (auto p = r.find('@'); p != std::string::npos; p = r.find('@', p + base.size())) r.replace(p, 1, base);
    page += r;
  }
  page += "</body></html>";

  const auto fichier = imprimer(page, "portrait");
  ASSERT_TRUE(estUnPdf(fichier)) << "aucun PDF imprimé";
  // The print view is gone, so any load of its had connected by now; the listener takes
  // connections in their arrival order, so a connection of ours comes after all of them.
  g_autoptr(GSocketClient) client = g_socket_client_new();
  // A witness connection made after the print view is gone; the listener sees it after any
  // connection the view opened.
  g_autoptr(GSocketConnection) temoin = g_socket_client_connect(client, G_SOCKET_CONNECTABLE(liee), nullptr, nullptr);
  ASSERT_NE(temoin, nullptr);
  g_autoptr(GSocketAddress) locale = g_socket_connection_get_local_address(temoin, nullptr);
  ASSERT_NE(locale, nullptr);
  struct Temoin {
    guint16 port;
    bool recu = false;
  } attendu{g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(locale))};
  // A second handler that waits for the witness. Earlier connections are still counted by the
  // first handler.
  g_signal_connect(ecoute, "incoming",
                   G_CALLBACK(+[](GSocketService*, GSocketConnection* c, GObject*, gpointer t) -> gboolean {
                     auto* temoin = static_cast<Temoin*>(t);
                     g_autoptr(GSocketAddress) distante = g_socket_connection_get_remote_address(c, nullptr);
                     if (distante && g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(distante)) == temoin->port)
                       temoin->recu = true;
                     return FALSE;
                   }),
                   &attendu);
  attendreEvenement(attendu.recu);
  ASSERT_TRUE(attendu.recu);
  // Exactly one means only the witness connected, so the print view opened none.
  EXPECT_EQ(connexions, 1) << "la vue d'impression a ouvert une connexion";
  EXPECT_NE(sortieDe("pdftotext '" + fichier.string() + "' - 2>/dev/null").find("Page sans ressource"),
            std::string::npos);
  // The data URL image is printed: one image in the file.
  const std::string images = sortieDe("pdfimages -list '" + fichier.string() + "' 2>/dev/null");
  // Matches a pdfimages -list row of type image with width 2 and height 2.
  EXPECT_TRUE(std::regex_search(images, std::regex(R"(\bimage\s+2\s+2\s)"))) << images;
  g_socket_service_stop(ecoute);
  std::filesystem::remove_all(fichier.parent_path());
}

}  // namespace
