// Needs a display: CTest runs it under xvfb-run.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "main/impression.hpp"
#include "main/vue_application.hpp"
#include "pont/table_commandes.hpp"

namespace {

// Developer extras must stay off for both values of the automation flag given to creerVue.
TEST(VueApplication, AucunOutilDeDeveloppementNiInspecteur) {
  // gtk_init_check returns false when no display is reachable, so the test fails with a hint
  // instead of aborting.
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "aucun affichage : lancer sous xvfb-run";
  // An ephemeral context keeps no website data on disk; g_autoptr releases each object when its
  // scope ends.
  g_autoptr(WebKitWebContext) web = webkit_web_context_new_ephemeral();
  g_autoptr(WebKitUserContentManager) contenu = webkit_user_content_manager_new();
  for (bool automatisation : {false, true}) {
    g_autoptr(WebKitWebView) vue = zivaro::creerVue(web, contenu, automatisation);
    ASSERT_NE(vue, nullptr);
    EXPECT_FALSE(webkit_settings_get_enable_developer_extras(webkit_web_view_get_settings(vue)))
        << "automatisation=" << automatisation;
  }
}

// Only the print page reaches the paper, on A4 in its orientation.
TEST(Impression, ImprimeLaPageSeuleEnA4DansLeFichierDemande) {
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "aucun affichage : lancer sous xvfb-run";
  // A folder named after the process id keeps concurrent runs from writing the same file.
  const auto dossier = std::filesystem::temp_directory_path() / ("zivaro-impression-" + std::to_string(getpid()));
  std::filesystem::create_directories(dossier);
  const auto fichier = dossier / "sortie.pdf";
  zivaro::TableCommandes table;
  zivaro::Imprimante imprimante(fichier);
  zivaro::enregistrerCommandeImpression(table, imprimante);

  // The html includes a script that would write text if it ran; that text missing from the PDF
  // shows the script did not run.
  const auto reponse = table.appeler(
      "imprimer_page_html", {{"html", "<h1>Liste imprimee</h1><script>document.write('script execute')</script>"},
                             {"nomTravail", "Liste"},
                             {"orientation", "landscape"}});
  ASSERT_TRUE(reponse.ok) << reponse.erreur;
  // The PDF appears only while GTK events are processed, so the loop pumps them, waiting up to 400
  // × 25 ms, about 10 s, for a non-empty file.
  for (int i = 0; i < 400 && !(std::filesystem::exists(fichier) && std::filesystem::file_size(fichier) > 0); ++i) {
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(25000);
  }
  for (int i = 0; i < 20; ++i) {  // the writer may still be finishing the file
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    g_usleep(25000);
  }
  ASSERT_TRUE(std::filesystem::exists(fichier)) << "aucun fichier imprimé";
  std::ifstream flux(fichier, std::ios::binary);
  std::array<char, 5> entete{};
  flux.read(entete.data(), 5);
  // A PDF file starts with the bytes %PDF-.
  EXPECT_EQ(std::string(entete.data(), 5), "%PDF-");

  // Runs a shell command and returns its standard output, empty if popen fails.
  const auto lire = [](const std::string& commande) {
    std::string texte;
    if (FILE* sortie = popen(commande.c_str(), "r")) {
      std::array<char, 256> tampon{};
      while (std::fgets(tampon.data(), tampon.size(), sortie)) texte += tampon.data();
      pclose(sortie);
    }
    return texte;
  };
  const std::string texte = lire("pdftotext '" + fichier.string() + "' - 2>/dev/null");
  EXPECT_NE(texte.find("Liste imprimee"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("script execute"), std::string::npos) << "le script de la page a tourné";
  // pdfinfo reports A4 landscape as 842 x 595 points; on failure the message reruns the command
  // with stderr to show why.
  EXPECT_NE(lire("pdfinfo '" + fichier.string() + "' 2>/dev/null").find("842 x 595 pts (A4)"), std::string::npos)
      << "pas en A4 paysage : " << lire("pdfinfo '" + fichier.string() + "' 2>&1");
  std::filesystem::remove_all(dossier);
}

}  // namespace
