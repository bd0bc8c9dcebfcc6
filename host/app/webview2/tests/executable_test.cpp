// The real program under Wine, which has no WebView2 Runtime: it says so and fails,
// and its other entries (version, stdio bridge) work without the view.
#include <windows.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "plateforme/texte_windows.hpp"
#include "webview2/runtime.hpp"

namespace zivaro::webview2 {
namespace {

struct Resultat {
  DWORD code = 0;
  std::string sortie;
};

// Runs the program with `arguments`, `entree` on its standard input, and waits for it.
Resultat executer(const std::wstring& arguments, const std::string& entree = "") {
  SECURITY_ATTRIBUTES heritage{sizeof heritage, nullptr, TRUE};
  HANDLE lectureSortie, ecritureSortie, lectureEntree, ecritureEntree;
  EXPECT_TRUE(CreatePipe(&lectureSortie, &ecritureSortie, &heritage, 0));
  EXPECT_TRUE(CreatePipe(&lectureEntree, &ecritureEntree, &heritage, 0));
  SetHandleInformation(lectureSortie, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(ecritureEntree, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW demarrage{};
  demarrage.cb = sizeof demarrage;
  demarrage.dwFlags = STARTF_USESTDHANDLES;
  demarrage.hStdInput = lectureEntree;
  demarrage.hStdOutput = ecritureSortie;
  demarrage.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  const std::wstring programme = std::filesystem::absolute(ZIVARO_EXECUTABLE).make_preferred().wstring();
  std::wstring ligne = L"\"" + programme + L"\" " + arguments;
  PROCESS_INFORMATION processus{};
  const bool lance = CreateProcessW(programme.c_str(), ligne.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                    &demarrage, &processus);
  CloseHandle(ecritureSortie);
  CloseHandle(lectureEntree);
  Resultat r;
  if (!lance) {
    ADD_FAILURE() << "programme non lancé : " << GetLastError();
    CloseHandle(lectureSortie);
    CloseHandle(ecritureEntree);
    return r;
  }
  DWORD ecrits = 0;
  if (!entree.empty()) WriteFile(ecritureEntree, entree.data(), static_cast<DWORD>(entree.size()), &ecrits, nullptr);
  CloseHandle(ecritureEntree);
  char tampon[4096];
  DWORD lus = 0;
  while (ReadFile(lectureSortie, tampon, sizeof tampon, &lus, nullptr) && lus > 0) r.sortie.append(tampon, lus);
  CloseHandle(lectureSortie);
  WaitForSingleObject(processus.hProcess, INFINITE);
  GetExitCodeProcess(processus.hProcess, &r.code);
  CloseHandle(processus.hProcess);
  CloseHandle(processus.hThread);
  return r;
}

TEST(Executable, SansRuntimeWebView2LeDitEtEchoue) {
  Resultat r = executer(L"--sans-dialogue");
  EXPECT_NE(r.code, 0u);
  // Text written as text: a carriage return before each line feed.
  std::erase(r.sortie, '\r');
  EXPECT_NE(r.sortie.find(messageRuntimeAbsent), std::string::npos) << r.sortie;
}

TEST(Executable, DonneSaVersion) {
  const Resultat r = executer(L"--version");
  EXPECT_EQ(r.code, 0u);
  EXPECT_EQ(r.sortie.rfind("ZIVARO Orbelle Pro 1.0.1", 0), 0u) << r.sortie;
}

TEST(Executable, PontStdioEnOctetsBruts) {
  // Lines end in a bare line feed both ways: no carriage return added on the way out.
  const Resultat r = executer(L"--pont-stdio",
                              "{\"id\":1,\"cmd\":\"etat_serveur_wifi\",\"args\":{}}\n"
                              "{\"id\":2,\"cmd\":\"inconnue\",\"args\":{\"x\":\"é\"}}\n");
  EXPECT_EQ(r.code, 0u);
  EXPECT_EQ(r.sortie.find('\r'), std::string::npos) << r.sortie;
  EXPECT_NE(r.sortie.find("{\"id\":1,\"ok\":true"), std::string::npos) << r.sortie;
  EXPECT_NE(r.sortie.find("{\"id\":2,\"ok\":false"), std::string::npos) << r.sortie;
}

TEST(Executable, OptionInconnueRefusee) { EXPECT_EQ(executer(L"--automation").code, 2u); }

}  // namespace
}  // namespace zivaro::webview2
