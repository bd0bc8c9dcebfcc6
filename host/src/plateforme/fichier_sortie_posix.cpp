/*
 * POSIX file output on raw descriptors. Each failure is thrown as std::system_error built from
 * errno and the name of the failed call.
 */
#include "plateforme/fichier_sortie.hpp"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zivaro::plateforme {
namespace {

[[noreturn]] void echec(const char* operation) { throw std::system_error(errno, std::system_category(), operation); }

}  // namespace

FichierSortie FichierSortie::remplacer(const std::filesystem::path& chemin) {
  // O_TRUNC lets shorter content replace longer content completely. The 0666 mode is reduced by
  // the umask. O_CLOEXEC keeps the descriptor out of programs started later.
  const int descripteur = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descripteur < 0) echec("open");
  return FichierSortie(descripteur);
}

FichierSortie FichierSortie::creerPrive(const std::filesystem::path& chemin) {
  // O_EXCL fails if the name already exists, even as a symbolic link.
  const int descripteur = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (descripteur < 0) echec("open");
  return FichierSortie(descripteur);
}

// The moved-from object holds -1, so its destructor closes nothing.
FichierSortie::FichierSortie(FichierSortie&& autre) noexcept : descripteur_(std::exchange(autre.descripteur_, -1)) {}

FichierSortie::~FichierSortie() {
  if (descripteur_ >= 0) ::close(descripteur_);
}

void FichierSortie::ecrire(std::string_view octets) {
  while (!octets.empty()) {
    // write may accept only part of the bytes, so the loop skips what was written and retries on
    // EINTR.
    const ssize_t n = ::write(descripteur_, octets.data(), octets.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      echec("write");
    }
    octets.remove_prefix(static_cast<std::size_t>(n));
  }
}

void FichierSortie::fermer() {
  // The descriptor is released whatever close answers: retrying could close another one.
  if (::close(std::exchange(descripteur_, -1)) != 0) echec("close");
}

void creerDossiersPrives(const std::filesystem::path& chemin) {
  std::error_code ec;
  // Recursion stops at an existing folder or at the empty parent of a relative path. ec absorbs a
  // stat error, and mkdir then reports it.
  if (chemin.empty() || std::filesystem::is_directory(chemin, ec)) return;
  creerDossiersPrives(chemin.parent_path());
  // Already there: made meanwhile, or a file of that name, which the next step reports.
  if (::mkdir(chemin.c_str(), 0700) != 0 && errno != EEXIST) echec("mkdir");
}

}  // namespace zivaro::plateforme
