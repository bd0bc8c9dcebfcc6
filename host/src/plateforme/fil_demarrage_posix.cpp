/*
 * Runs a job on a POSIX thread with a chosen stack size and blocks until the job ends. The job is
 * passed by address, which stays valid because of pthread_join.
 */
#include "plateforme/fil_demarrage.hpp"

#include <pthread.h>

namespace zivaro::plateforme {
namespace {

void* lancer(void* travail) {
  (*static_cast<const std::function<void()>*>(travail))();
  return nullptr;
}

}  // namespace

bool executerSurFilDedie(std::size_t taillePile, const std::function<void()>& travail) {
  pthread_attr_t attributs;
  if (pthread_attr_init(&attributs) != 0) return false;
  pthread_t fil;
  // If setstacksize rejects the size, no thread is created and the call returns false.
  bool cree = pthread_attr_setstacksize(&attributs, taillePile) == 0 &&
              pthread_create(&fil, &attributs, lancer, const_cast<std::function<void()>*>(&travail)) == 0;
  pthread_attr_destroy(&attributs);
  if (cree) pthread_join(fil, nullptr);
  return cree;
}

}  // namespace zivaro::plateforme
