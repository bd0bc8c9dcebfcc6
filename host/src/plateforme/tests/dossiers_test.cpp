/*
 * Checks the order in which dossierDonneesLocales picks its folder from LOCALAPPDATA,
 * XDG_DATA_HOME and HOME. Each case sets the three variables through Variable guards, which put
 * back the previous values when the case ends.
 */
#include "plateforme/dossiers.hpp"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace zivaro::plateforme {
namespace {

namespace fs = std::filesystem;

// Sets or unsets a variable for one case and puts back what the program had.
class Variable {
 public:
  Variable(const char* nom, const char* valeur) : nom_(nom) {
    // Copied right away, because a later setenv may invalidate the pointer that getenv returned.
    if (const char* avant = std::getenv(nom)) avant_ = avant;
    if (valeur) {
      setenv(nom, valeur, 1);
    } else {
      unsetenv(nom);
    }
  }
  ~Variable() {
    if (avant_) {
      setenv(nom_, avant_->c_str(), 1);
    } else {
      unsetenv(nom_);
    }
  }
  Variable(const Variable&) = delete;
  Variable& operator=(const Variable&) = delete;

 private:
  // The guard keeps only this pointer, so the name must outlive it. String literals do.
  const char* nom_;
  std::optional<std::string> avant_;
};

TEST(DossierDonneesLocales, OrdreDesVariables) {
  // In these cases an empty value counts as unset. When all three variables are absent, the
  // temporary directory is the answer.
  const struct {
    const char* localAppData;  // nullptr: not set
    const char* xdgDataHome;
    const char* home;
    fs::path attendu;
  } cas[] = {
      {"/srv/local", "/srv/xdg", "/home/ama", "/srv/local"},
      {nullptr, "/srv/xdg", "/home/ama", "/srv/xdg"},
      {"", "/srv/xdg", "/home/ama", "/srv/xdg"},
      {nullptr, nullptr, "/home/ama", "/home/ama/.local/share"},
      {nullptr, "", "/home/ama", "/home/ama/.local/share"},
      // A relative XDG directory is ignored, as the XDG rules say.
      {nullptr, "donnees", "/home/ama", "/home/ama/.local/share"},
      {nullptr, nullptr, nullptr, fs::temp_directory_path()},
  };
  // The guards are destroyed in reverse order at the end of each pass, so the next case starts
  // from the program's own environment.
  for (const auto& c : cas) {
    Variable local("LOCALAPPDATA", c.localAppData);
    Variable xdg("XDG_DATA_HOME", c.xdgDataHome);
    Variable maison("HOME", c.home);
    EXPECT_EQ(dossierDonneesLocales(), c.attendu) << "LOCALAPPDATA=" << (c.localAppData ? c.localAppData : "(absent)")
                                                  << " XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(absent)")
                                                  << " HOME=" << (c.home ? c.home : "(absent)");
  }
}

}  // namespace
}  // namespace zivaro::plateforme
