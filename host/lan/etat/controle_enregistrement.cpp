/*
 * Checks a device's record against one register's field list. It returns either the trimmed record
 * or the first refusal met, with its HTTP status code and a French message naming the field.
 */
#include "etat/controle_enregistrement.hpp"

#include <cstddef>
#include <string_view>

#include "http/limites.hpp"

namespace zivaro::lan {
namespace {

bool champNombre(TypeChamp type) {
  return type == TypeChamp::Entier || type == TypeChamp::Montant || type == TypeChamp::Calcule;
}

// Unicode scalar values of a valid UTF-8 text (the parser has checked it).
std::size_t caracteres(std::string_view texte) {
  std::size_t n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", two bytes, counts
  // as one character.
  for (unsigned char c : texte) n += (c & 0xC0) != 0x80;
  return n;
}

// An optional "-", digits, and optionally "." and more digits: what a number input or
// an imported column leaves in a number field as text.
bool texteNombre(std::string_view texte) {
  if (texte.starts_with('-')) texte.remove_prefix(1);
  const std::size_t point = texte.find('.');
  const auto chiffres = [](std::string_view t) {
    return !t.empty() && t.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // Both sides of the point must be non-empty runs of digits: "-12.5" passes, while "-", "1.",
  // ".5" and "1.2.3" fail (the last because "2.3" holds a point).
  return point == std::string_view::npos ? chiffres(texte)
                                         : chiffres(texte.substr(0, point)) && chiffres(texte.substr(point + 1));
}

std::string nomChamp(const Champ& champ) { return "le champ « " + std::string(champ.libelle) + " »"; }

// "150 000": digits grouped by three, as the interface writes counts.
std::string enChiffres(std::size_t n) {
  std::string chiffres = std::to_string(n);
  // Inserts from the right so earlier positions do not shift: 1234567 becomes "1234 567", then "1
  // 234 567".
  for (std::size_t i = chiffres.size(); i > 3; i -= 3) chiffres.insert(i - 3, " ");
  return chiffres;
}

}  // namespace

std::variant<nlohmann::json, RefusEnregistrement> enregistrementConforme(const Registre& registre,
                                                                         const nlohmann::json& record) {
  nlohmann::json garde = nlohmann::json::object();
  if (auto id = record.find("id"); id != record.end()) garde["id"] = *id;
  if (auto exemple = record.find("est_exemple"); exemple != record.end() && exemple->is_boolean()) {
    garde["est_exemple"] = *exemple;
  }
  // Fields are checked in the register's order, and the first bad one ends the check; members the
  // register does not list are never copied.
  for (const Champ& champ : registre.champs) {
    auto valeur = record.find(std::string(champ.cle));
    if (valeur == record.end()) continue;
    if (valeur->is_string()) {
      const std::string& texte = valeur->get_ref<const std::string&>();
      if (caracteres(texte) > texteChampMax) {
        return RefusEnregistrement{
            413, "Fiche refusée : " + nomChamp(champ) + " dépasse " + enChiffres(texteChampMax) + " caractères."};
      }
      // An empty text passes in a number field. The branch below refuses a number in a text field,
      // and a boolean, array or object in any field.
      if (champNombre(champ.type) && !texte.empty() && !texteNombre(texte)) {
        return RefusEnregistrement{400, "Fiche refusée : " + nomChamp(champ) + " doit contenir un nombre."};
      }
    } else if (!valeur->is_null() && !(champNombre(champ.type) && valeur->is_number())) {
      const char* attendu = champNombre(champ.type) ? " doit contenir un nombre." : " doit contenir un texte.";
      return RefusEnregistrement{400, "Fiche refusée : " + nomChamp(champ) + attendu};
    }
    garde[std::string(champ.cle)] = *valeur;
  }
  // Measured on the kept record, so dropped members never count toward the bound; the megabyte
  // figure in the message is an integer quotient.
  if (garde.dump().size() > enregistrementMax) {
    return RefusEnregistrement{413, "Fiche refusée : elle dépasse la taille maximale d'une fiche (" +
                                        enChiffres(enregistrementMax / 1048576) + " Mo)."};
  }
  return garde;
}

}  // namespace zivaro::lan
