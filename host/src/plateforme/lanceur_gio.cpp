#include <stdexcept>

#include <gio/gio.h>

#include "plateforme/lanceur.hpp"

namespace zivaro::plateforme {
namespace {

// GIO expands the handler's command line into an argument vector itself, so the
// address reaches the program as one argument, "&", "%", quotes and spaces intact.
void lancer(const char* uri) {
  g_autoptr(GError) erreur = nullptr;
  if (g_app_info_launch_default_for_uri(uri, nullptr, &erreur)) return;
  throw std::runtime_error(erreur ? erreur->message : "gestionnaire par défaut introuvable");
}

class LanceurGio final : public Lanceur {
 public:
  void ouvrirFichier(const std::filesystem::path& chemin) override {
    g_autoptr(GFile) fichier = g_file_new_for_path(chemin.c_str());
    g_autofree gchar* uri = g_file_get_uri(fichier);
    lancer(uri);
  }

  void ouvrirAdresse(const std::string& adresse) override { lancer(adresse.c_str()); }
};

}  // namespace

std::unique_ptr<Lanceur> lanceurSysteme() { return std::make_unique<LanceurGio>(); }

}  // namespace zivaro::plateforme
