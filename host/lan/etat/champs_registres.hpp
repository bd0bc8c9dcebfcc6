#pragma once
#include <string_view>
#include <vector>

namespace zivaro::lan {

// The field types of the module catalogue, as the interface names them: texte, textarea,
// select, statut, date, entier, montant, calcule.
enum class TypeChamp { Texte, TexteLong, Choix, Statut, Date, Entier, Montant, Calcule };

struct Champ {
  std::string_view cle;
  std::string_view libelle;
  TypeChamp type;
};

struct Registre {
  std::string_view table;
  std::vector<Champ> champs;
};

// The five register tables of the module catalogue with their fields, in catalogue order:
// what a device's record may hold. A test holds them equal to the interface's module
// definitions.
const std::vector<Registre>& registres();

// The register stored in `table`; null for any other table.
const Registre* registreDe(std::string_view table);

// The register tables are the only tables a device may write to, and the only ones relayed.
inline bool estTableRegistre(std::string_view table) { return registreDe(table) != nullptr; }

}  // namespace zivaro::lan
