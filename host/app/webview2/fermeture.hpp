#pragma once

namespace zivaro::webview2 {

// The window's close requests: closes at once when the page has no work left (the LAN
// server is off); otherwise asks the page once and closes on its answer or on the
// deadline, whichever comes first, and only once.
class Fermeture {
 public:
  enum class Suite {
    Fermer,        // destroy the window now
    DemanderPage,  // run scriptFermeture in the page and start the deadline
    Rien,          // a close is already under way, or the window is gone
  };

  // The close button (or the page's window.close()); `travaux`: whether the page has
  // work to finish.
  Suite demander(bool travaux);
  // The page's answer and the deadline: whether to destroy the window now.
  bool pageTerminee() { return terminer(); }
  bool delaiEcoule() { return terminer(); }

 private:
  bool terminer();
  enum class Etat { Ouverte, AttentePage, Fermee };
  Etat etat_ = Etat::Ouverte;
};

}  // namespace zivaro::webview2
