#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace zivaro::plateforme {

// Hands a file or an address to the system's default handler, without a shell in
// between, and does not wait for the started program. A failure to start throws
// std::runtime_error carrying the system's text.
class Lanceur {
 public:
  virtual ~Lanceur() = default;
  virtual void ouvrirFichier(const std::filesystem::path& chemin) = 0;
  virtual void ouvrirAdresse(const std::string& adresse) = 0;
};

// The desktop's default handlers: GIO on Linux, the shell on Windows.
std::unique_ptr<Lanceur> lanceurSysteme();

}  // namespace zivaro::plateforme
