#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace zivaro::lan {

// Which connections the server holds: at most `maximum` in all and `parAdresse` from one
// address. A new connection past a bound takes the place of one that is only waiting for
// its peer to close after its answer (the oldest; from the same address at the address
// bound); at the overall bound, failing that, of the oldest one still reading its request,
// so that peers that trickle their requests cannot shut the others out. A connection that
// is being answered is never displaced. Not thread-safe: the server calls it under a lock.
class RegistreConnexions {
 public:
  using Id = std::uint64_t;
  struct Admission {
    Id id;
    std::optional<Id> evincee;  // to be closed at once; already forgotten here
  };

  RegistreConnexions(std::size_t maximum, std::size_t parAdresse) : maximum_(maximum), parAdresse_(parAdresse) {}

  // A new connection from `adresse`, or nothing when it is to be refused.
  std::optional<Admission> admettre(const std::string& adresse);
  // The connection has read its request; false when it was displaced meanwhile.
  bool finirLecture(Id id);
  // The connection has sent its answer and only waits for its peer to close.
  void finirReponse(Id id);
  // The connection is gone (no-op when already forgotten).
  void retirer(Id id);

  std::size_t total() const { return connexions_.size(); }

 private:
  enum class Phase { Lecture, Reponse, Fin };
  struct Connexion {
    std::string adresse;
    Phase phase;
    std::list<Id>::iterator place;  // in lecteurs_ or finissantes_, as the phase says
  };
  std::optional<Id> plusAncienneFinissante(const std::string* adresse) const;
  void quitterListe(Connexion& c);

  const std::size_t maximum_;
  const std::size_t parAdresse_;
  Id suivant_ = 0;
  std::unordered_map<Id, Connexion> connexions_;
  std::unordered_map<std::string, std::size_t> parAdresseActuel_;
  std::list<Id> lecteurs_;     // still reading, oldest first
  std::list<Id> finissantes_;  // answered, waiting for the peer to close, oldest first
};

}  // namespace zivaro::lan
