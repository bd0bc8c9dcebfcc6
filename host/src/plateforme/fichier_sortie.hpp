#pragma once
#include <filesystem>
#include <string_view>

namespace zivaro::plateforme {

// A file open for writing, owned: the destructor closes a file that `fermer` did not, so
// a failure half-way leaves no descriptor behind. Failures throw std::system_error with
// the system's code.
class FichierSortie {
 public:
  // `chemin`, created when missing, emptied otherwise.
  static FichierSortie remplacer(const std::filesystem::path& chemin);
  // `chemin`, which must not exist yet, readable and writable by its owner only from its
  // creation (not by a later change that others could race).
  static FichierSortie creerPrive(const std::filesystem::path& chemin);

  FichierSortie(FichierSortie&& autre) noexcept;
  FichierSortie(const FichierSortie&) = delete;
  FichierSortie& operator=(const FichierSortie&) = delete;
  FichierSortie& operator=(FichierSortie&&) = delete;
  ~FichierSortie();

  // All of `octets`, in as many writes as the system needs.
  void ecrire(std::string_view octets);
  // Closes the file; an error the system kept until now (a full disk) is thrown here.
  void fermer();

 private:
  explicit FichierSortie(int descripteur) : descripteur_(descripteur) {}
  int descripteur_;
};

// Creates the missing folders of `chemin`, each open to its owner only from its creation;
// existing ones are left as they are. Throws std::system_error.
void creerDossiersPrives(const std::filesystem::path& chemin);

}  // namespace zivaro::plateforme
