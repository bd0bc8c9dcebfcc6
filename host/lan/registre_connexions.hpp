#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace zivaro::lan {

// Which connections the server holds: at most `maximum` in all and `parAdresse` from one
// address. At the cap a new connection displaces the oldest one still reading its request,
// so that peers that trickle their requests cannot shut the others out; a connection that
// is being answered is never displaced. Not thread-safe: the server calls it under a lock.
class RegistreConnexions {
 public:
  using Id = std::uint64_t;
  struct Admission {
    Id id;
    std::optional<Id> evincee;  // to be closed without an answer; already forgotten here
  };

  RegistreConnexions(std::size_t maximum, std::size_t parAdresse) : maximum_(maximum), parAdresse_(parAdresse) {}

  // A new connection from `adresse`, or nothing when it is to be refused.
  std::optional<Admission> admettre(const std::string& adresse);
  // The connection has read its request; false when it was displaced meanwhile.
  bool finirLecture(Id id);
  // The connection is gone (no-op when already forgotten).
  void retirer(Id id);

  std::size_t total() const { return connexions_.size(); }

 private:
  struct Connexion {
    std::string adresse;
    std::list<Id>::iterator lecture;  // lecteurs_.end() once the request is read
  };

  const std::size_t maximum_;
  const std::size_t parAdresse_;
  Id suivant_ = 0;
  std::unordered_map<Id, Connexion> connexions_;
  std::unordered_map<std::string, std::size_t> parAdresseActuel_;
  std::list<Id> lecteurs_;  // connections still reading, oldest first
};

}  // namespace zivaro::lan
