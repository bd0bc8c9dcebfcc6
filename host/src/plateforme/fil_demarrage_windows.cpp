/*
 * Runs a job on a C runtime thread whose stack reservation is taillePile bytes and waits until it
 * ends. The job is passed by address.
 */
#include <windows.h>

#include <process.h>

#include "plateforme/fil_demarrage.hpp"

namespace zivaro::plateforme {
namespace {

unsigned __stdcall lancer(void* travail) {
  (*static_cast<const std::function<void()>*>(travail))();
  return 0;
}

}  // namespace

bool executerSurFilDedie(std::size_t taillePile, const std::function<void()>& travail) {
  // The size reserved for the stack, not merely committed at start.
  const auto fil = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, static_cast<unsigned>(taillePile), lancer,
                                                           const_cast<std::function<void()>*>(&travail),
                                                           STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
  if (!fil) return false;
  // The wait keeps the caller's std::function alive for the thread's whole run. The handle is
  // closed only afterwards.
  WaitForSingleObject(fil, INFINITE);
  CloseHandle(fil);
  return true;
}

}  // namespace zivaro::plateforme
