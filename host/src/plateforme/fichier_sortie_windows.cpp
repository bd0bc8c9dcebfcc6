/*
 * Opens output files and creates folders on Windows, optionally with a protected DACL that gives
 * only the current user full control. The user's SID is read from the process token and put into
 * an SDDL string. DescripteurPrive turns that string into the SECURITY_ATTRIBUTES passed to
 * CreateFileW or CreateDirectoryW. Each opened handle is wrapped as a C runtime descriptor that
 * FichierSortie owns: writes go through the underlying handle, and closing the descriptor also
 * closes the handle.
 */
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sddl.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

#include "plateforme/fichier_sortie.hpp"
#include "plateforme/texte_windows.hpp"

namespace zivaro::plateforme {
namespace {

// Deleter for the buffers that the SID and SDDL conversion calls allocate with LocalAlloc.
struct LibererLocal {
  void operator()(void* p) const { LocalFree(p); }
};

// The current user's SID as text, read from the process token.
std::wstring sidUtilisateur() {
  HANDLE jeton = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &jeton)) echecWindows("OpenProcessToken");
  DWORD taille = 0;
  // This first call, with no buffer, only learns the size needed, so its failure is expected.
  GetTokenInformation(jeton, TokenUser, nullptr, 0, &taille);
  auto tampon = std::make_unique<unsigned char[]>(taille);
  const bool lu = GetTokenInformation(jeton, TokenUser, tampon.get(), taille, &taille);
  // Saved before CloseHandle, which may overwrite the last error.
  const DWORD erreur = GetLastError();
  CloseHandle(jeton);
  if (!lu) echecWindows(erreur, "GetTokenInformation");
  wchar_t* texte = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(tampon.get())->User.Sid, &texte)) {
    echecWindows("ConvertSidToStringSid");
  }
  // Frees the converted text after the returned wstring has been built from it.
  std::unique_ptr<wchar_t, LibererLocal> libere(texte);
  return texte;
}

// A protected DACL with one entry, full control for the user: nothing is inherited from
// the parent, so the object is the owner's alone from the moment it exists.
class DescripteurPrive {
 public:
  explicit DescripteurPrive(bool dossier) {
    // For a folder the text is D:P(A;OICI;FA;;;<sid>): P blocks inheritance from the parent, and
    // OICI passes the entry on to new files and subfolders. For a file the flags are empty.
    const std::wstring sddl = L"D:P(A;" + std::wstring(dossier ? L"OICI" : L"") + L";FA;;;" + sidUtilisateur() + L")";
    PSECURITY_DESCRIPTOR descripteur = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descripteur, nullptr)) {
      echecWindows("ConvertStringSecurityDescriptorToSecurityDescriptor");
    }
    descripteur_.reset(descripteur);
    // With bInheritHandle FALSE, child processes do not inherit the handle. The descriptor belongs
    // to this object, so the object must outlive the create call that uses attributs().
    attributs_ = {sizeof(SECURITY_ATTRIBUTES), descripteur, FALSE};
  }
  SECURITY_ATTRIBUTES* attributs() { return &attributs_; }

 private:
  std::unique_ptr<void, LibererLocal> descripteur_;
  SECURITY_ATTRIBUTES attributs_{};
};

int ouvrir(const std::filesystem::path& chemin, DWORD disposition, SECURITY_ATTRIBUTES* securite) {
  // Share mode 0 refuses any other open of the file while this handle lives. A null securite gives
  // the default security.
  HANDLE h = CreateFileW(chemin.c_str(), GENERIC_WRITE, 0, securite, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) echecWindows("CreateFile");
  // Once this succeeds, the descriptor owns the handle, and _close releases both.
  const int descripteur = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
  if (descripteur < 0) {
    CloseHandle(h);
    echecWindows(ERROR_TOO_MANY_OPEN_FILES, "_open_osfhandle");
  }
  return descripteur;
}

}  // namespace

FichierSortie FichierSortie::remplacer(const std::filesystem::path& chemin) {
  // CREATE_ALWAYS truncates an existing file, so a shorter new content leaves none of the old
  // bytes behind.
  return FichierSortie(ouvrir(chemin, CREATE_ALWAYS, nullptr));
}

FichierSortie FichierSortie::creerPrive(const std::filesystem::path& chemin) {
  // CREATE_NEW fails on an existing file, so a file that is already there is never opened with its
  // own DACL.
  DescripteurPrive prive(false);
  return FichierSortie(ouvrir(chemin, CREATE_NEW, prive.attributs()));
}

// The moved-from object keeps -1, so its destructor closes nothing.
FichierSortie::FichierSortie(FichierSortie&& autre) noexcept : descripteur_(std::exchange(autre.descripteur_, -1)) {}

FichierSortie::~FichierSortie() {
  if (descripteur_ >= 0) _close(descripteur_);
}

void FichierSortie::ecrire(std::string_view octets) {
  const HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(descripteur_));
  while (!octets.empty()) {
    DWORD ecrits = 0;
    // Each call writes at most 1u << 30 bytes (1 GiB), which fits a DWORD. A 3 GiB view takes at
    // least three calls, and remove_prefix(ecrits) carries on after partial writes.
    const DWORD morceau = static_cast<DWORD>(std::min<std::size_t>(octets.size(), 1u << 30));
    if (!WriteFile(h, octets.data(), morceau, &ecrits, nullptr)) echecWindows("WriteFile");
    octets.remove_prefix(ecrits);
  }
}

void FichierSortie::fermer() {
  // The descriptor is released whatever close answers: retrying could close another one.
  if (_close(std::exchange(descripteur_, -1)) != 0) throw std::system_error(errno, std::generic_category(), "close");
}

void creerDossiersPrives(const std::filesystem::path& chemin) {
  std::error_code ec;
  // Recursion stops at an empty path, at the root, or at an existing folder. An error from
  // is_directory is treated as not a folder.
  if (chemin.empty() || chemin == chemin.root_path() || std::filesystem::is_directory(chemin, ec)) return;
  // Missing parents are made first, each with its own protected DACL.
  creerDossiersPrives(chemin.parent_path());
  DescripteurPrive prive(true);
  // Already there: made meanwhile, or a file of that name, which the next step reports.
  if (!CreateDirectoryW(chemin.c_str(), prive.attributs()) && GetLastError() != ERROR_ALREADY_EXISTS) {
    echecWindows("CreateDirectory");
  }
}

}  // namespace zivaro::plateforme
