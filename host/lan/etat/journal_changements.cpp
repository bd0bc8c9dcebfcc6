/*
 * Keeps a bounded log of which table and id changed at which revision and answers with the
 * distinct keys changed after a given revision. The floor rises as old entries are dropped, and
 * reinitialiser resets it to the revision of a fresh snapshot.
 */
#include "etat/journal_changements.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace zivaro::lan {

void JournalChangements::noter(std::uint64_t revision, std::string table, std::string id) {
  entrees_.push_back({revision, {std::move(table), std::move(id)}});
  while (entrees_.size() > limite_) {
    // With a limit of 2, entries at r3 and r4, and then a note at r5, the r3 entry is dropped and
    // the floor becomes 3. A device at 3 is still sent the r4 and r5 changes.
    plancher_ = std::max(plancher_, entrees_.front().revision);
    entrees_.pop_front();
  }
}

void JournalChangements::reinitialiser(std::uint64_t revision) {
  entrees_.clear();
  plancher_ = revision;
}

std::optional<std::vector<CleChangement>> JournalChangements::depuis(std::uint64_t revision,
                                                                     std::uint64_t courante) const {
  if (revision < plancher_ || revision > courante) return std::nullopt;
  // upper_bound relies on the entries being sorted by revision, which noter's rule ensures, and
  // finds the first entry above `revision`.
  auto debut = std::upper_bound(entrees_.begin(), entrees_.end(), revision,
                                [](std::uint64_t r, const Entree& e) { return r < e.revision; });
  std::vector<CleChangement> cles;
  std::unordered_set<std::string> vues;
  for (auto it = debut; it != entrees_.end(); ++it) {
    // A key noted several times is kept once, at the place where it first appears.
    if (vues.insert(it->cle.table + '\x1f' + it->cle.id).second) cles.push_back(it->cle);
  }
  return cles;
}

}  // namespace zivaro::lan
