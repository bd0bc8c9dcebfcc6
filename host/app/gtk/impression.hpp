#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace zivaro {

// Prints an HTML page (the interface's print page) in a view of its own, so that only
// that page is printed, on A4 in the page's orientation: through the system print
// dialog, or straight into a PDF file for unattended runs.
class Imprimante {
 public:
  // An empty `fichier` opens the print dialog; otherwise each job overwrites this file.
  explicit Imprimante(std::filesystem::path fichier = {}) : fichier_(std::move(fichier)) {}

  // The window the print dialog belongs to.
  void attacher(GtkWindow* parent) { parent_ = parent; }

  // Returns at once; the page is laid out and printed once loaded.
  void imprimer(const std::string& html, const std::string& nomTravail, bool paysage);

  // Runs after each job has ended (printed, written to the file, or cancelled in the
  // dialog) and its view is gone.
  void apresChaqueTravail(std::function<void()> suite) { apresTravail_ = std::move(suite); }

 private:
  std::filesystem::path fichier_;
  GtkWindow* parent_ = nullptr;
  std::function<void()> apresTravail_;
};

}  // namespace zivaro
