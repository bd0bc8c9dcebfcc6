#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace zivaro::lan {

// One register table of the LAN copy: the principal's list of records, in order, indexed
// by `id` so that a write or a look-up costs the same whatever the table's length. Each
// record keeps its compact JSON text so that a snapshot answer only concatenates.
// A value that is not a list (which the principal never publishes) is kept as it came.
class TableEnregistrements {
 public:
  TableEnregistrements() = default;
  explicit TableEnregistrements(nlohmann::json valeur);

  bool estListe() const { return !autre_.has_value(); }
  // The first record whose `id` is `id`.
  const nlohmann::json* trouver(const std::string& id) const;
  // Replaces the first record with the same `id`, or appends; a non-list becomes a list.
  // `texte`, when given, is the record's compact text, made beforehand.
  void remplacerOuAjouter(nlohmann::json enregistrement, const std::string& id, std::string texte = {});
  // Removes every record whose `id` is `id` (a non-list is left alone).
  void supprimer(const std::string& id);

  // Compact JSON text of the whole value, rebuilt after a change only when asked for.
  const std::string& texte();
  // The compact text of the first record whose `id` is `id`, made once and kept, with its
  // rank in the table's order; none when absent.
  struct TexteEnregistrement {
    const std::string* texte;
    std::size_t rang;
  };
  std::optional<TexteEnregistrement> texteDe(const std::string& id);
  nlohmann::json versJson() const;

 private:
  struct Case {
    nlohmann::json valeur;
    std::string texte;  // empty until first needed
    bool present = true;
  };
  void ajouterCase(nlohmann::json valeur);
  void compacterSiCreux();

  std::vector<Case> cases_;
  std::unordered_map<std::string, std::vector<std::size_t>> index_;  // id → slots, ascending
  std::size_t trous_ = 0;
  std::optional<nlohmann::json> autre_;
  std::string texte_;
  bool texteValide_ = false;
};

}  // namespace zivaro::lan
