/*
 * Runs the three-state close sequence: demander acts only while the window is open, and terminer
 * turns a pending wait into closed just once, so the answer and the deadline never both destroy
 * the window.
 */
#include "webview2/fermeture.hpp"

namespace zivaro::webview2 {

Fermeture::Suite Fermeture::demander(bool travaux) {
  if (etat_ != Etat::Ouverte) return Suite::Rien;
  etat_ = travaux ? Etat::AttentePage : Etat::Fermee;
  return travaux ? Suite::DemanderPage : Suite::Fermer;
}

bool Fermeture::terminer() {
  if (etat_ != Etat::AttentePage) return false;
  etat_ = Etat::Fermee;
  return true;
}

}  // namespace zivaro::webview2
