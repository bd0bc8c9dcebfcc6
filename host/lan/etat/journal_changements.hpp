#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "http/limites.hpp"

namespace zivaro::lan {

struct CleChangement {
  std::string table;
  std::string id;
  bool operator==(const CleChangement&) const = default;
};

// Which records changed at which revision, oldest first, so that a device holding
// revision N is sent those records only. Bounded: dropping the oldest entry of revision r
// raises the floor to r, since a device holding r already has what r changed. Kept in
// memory only: the tables it points into are rebuilt from a full snapshot at every start,
// which resets it, and cursors name the process's instance.
class JournalChangements {
 public:
  explicit JournalChangements(std::size_t limite = changementsGardes) : limite_(limite) {}

  // `revision` is never below that of the last entry.
  void noter(std::uint64_t revision, std::string table, std::string id);
  // Forgets every entry: only a device holding `revision` can be sent changes.
  void reinitialiser(std::uint64_t revision);

  // The lowest revision a device may hold to be sent changes.
  std::uint64_t plancher() const { return plancher_; }
  // The keys noted after `revision`, each once, in the order they were first noted; none
  // when `revision` is below the floor or above `courante`.
  std::optional<std::vector<CleChangement>> depuis(std::uint64_t revision, std::uint64_t courante) const;

 private:
  struct Entree {
    std::uint64_t revision;
    CleChangement cle;
  };
  std::deque<Entree> entrees_;
  std::size_t limite_;
  std::uint64_t plancher_ = 1;  // the state's revision starts at 1
};

}  // namespace zivaro::lan
