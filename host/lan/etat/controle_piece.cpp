/*
 * Validates the drafts and payments a device sends, rebuilding each from fixed member lists
 * instead of passing the device's JSON on. Tables of key and kind describe each sub-object. copier
 * turns one object into a complete copy of those members, liste does the same for each element of
 * a bounded array, and brouillonConforme chains them over the draft's parts. Every check stops at
 * the first refusal: 400 for a wrong type or shape, 413 for a length or count past its bound.
 */
#include "etat/controle_piece.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "etat/champs_registres.hpp"
#include "etat/membres_json.hpp"
#include "http/limites.hpp"

namespace zivaro::lan {
namespace {

// The three kinds a member can be checked as; each kind has its own empty value for a missing
// member.
enum class Genre { Texte, Nombre, Booleen };

struct Membre {
  const char* cle;
  Genre genre;
};

// The only values `contenu.type` may hold.
constexpr std::array<std::string_view, 4> typesPiece = {"devis", "facture", "facture_acompte", "avoir"};
constexpr std::size_t lignesMax = 500;
constexpr std::size_t acomptesMax = 100;
constexpr std::size_t moyenMax = 80;
constexpr std::size_t referenceMax = 500;

// Each member list gives the exact shape copied for its sub-object; anything else a device sends
// inside it is dropped.
constexpr std::array<Membre, 6> membresClient = {{{"ficheId", Genre::Texte},
                                                  {"nom", Genre::Texte},
                                                  {"contact", Genre::Texte},
                                                  {"telephone", Genre::Texte},
                                                  {"adresse", Genre::Texte},
                                                  {"identifiantFiscal", Genre::Texte}}};
constexpr std::array<Membre, 7> membresLigne = {{{"designation", Genre::Texte},
                                                 {"detail", Genre::Texte},
                                                 {"quantite", Genre::Nombre},
                                                 {"unite", Genre::Texte},
                                                 {"prixUnitaire", Genre::Nombre},
                                                 {"remise", Genre::Nombre},
                                                 {"tauxTva", Genre::Nombre}}};
constexpr std::array<Membre, 3> membresMentions = {
    {{"tva", Genre::Texte}, {"conditions", Genre::Texte}, {"retard", Genre::Texte}}};
// `type` is absent here because brouillonConforme checks it against typesPiece and writes it back
// itself.
constexpr std::array<Membre, 5> membresContenu = {{{"devise", Genre::Texte},
                                                   {"avecTva", Genre::Booleen},
                                                   {"dateEmission", Genre::Texte},
                                                   {"echeance", Genre::Texte},
                                                   {"objet", Genre::Texte}}};
constexpr std::array<Membre, 2> membresAcompte = {{{"numero", Genre::Texte}, {"montant", Genre::Nombre}}};
constexpr std::array<Membre, 3> membresOrigine = {
    {{"table", Genre::Texte}, {"id", Genre::Texte}, {"reference", Genre::Texte}}};

std::size_t caracteres(std::string_view texte) {
  std::size_t n = 0;
  for (unsigned char c : texte) n += (c & 0xC0) != 0x80;
  return n;
}

RefusEnregistrement refus(std::string quoi) { return {400, "Pièce refusée : " + quoi}; }

// Copies the members named, each of its kind; a missing one takes the empty value of its
// kind, so that the principal always reads a whole draft.
std::variant<nlohmann::json, RefusEnregistrement> copier(const nlohmann::json& source, const auto& membres,
                                                         const std::string& ou) {
  if (!source.is_object()) return refus(ou + " doit être un objet.");
  nlohmann::json copie = nlohmann::json::object();
  for (const Membre& m : membres) {
    auto it = source.find(m.cle);
    // A null member counts as missing, so null becomes "", 0 or false instead of being refused.
    const bool absent = it == source.end() || it->is_null();
    switch (m.genre) {
      case Genre::Texte:
        if (absent) {
          copie[m.cle] = "";
        } else if (!it->is_string()) {
          return refus(ou + "." + m.cle + " doit être un texte.");
        } else if (caracteres(it->get_ref<const std::string&>()) > texteChampMax) {
          // A text over texteChampMax characters is refused for its size, with 413, unlike the
          // type refusals, which carry 400.
          return RefusEnregistrement{413, "Pièce refusée : " + ou + "." + m.cle + " est trop long."};
        } else {
          copie[m.cle] = *it;
        }
        break;
      case Genre::Nombre:
        if (absent) {
          copie[m.cle] = 0;
        } else if (!it->is_number() || !std::isfinite(it->get<double>())) {
          return refus(ou + "." + m.cle + " doit être un nombre.");
        } else {
          copie[m.cle] = *it;
        }
        break;
      case Genre::Booleen:
        if (!absent && !it->is_boolean()) return refus(ou + "." + m.cle + " doit valoir vrai ou faux.");
        copie[m.cle] = !absent && it->get<bool>();
        break;
    }
  }
  return copie;
}

std::variant<nlohmann::json, RefusEnregistrement> liste(const nlohmann::json& source, const char* cle,
                                                        const auto& membres, std::size_t maximum) {
  nlohmann::json sortie = nlohmann::json::array();
  auto it = source.find(cle);
  // A missing or null list becomes an empty array, so the copy always carries the member.
  if (it == source.end() || it->is_null()) return sortie;
  if (!it->is_array()) return refus(std::string(cle) + " doit être une liste.");
  // The count is checked before any element is copied: 501 lines refuse the draft with "plus de
  // 500 éléments dans lignes."
  if (it->size() > maximum) {
    return RefusEnregistrement{413,
                               "Pièce refusée : plus de " + std::to_string(maximum) + " éléments dans " + cle + "."};
  }
  for (const auto& element : *it) {
    auto copie = copier(element, membres, cle);
    if (auto* r = std::get_if<RefusEnregistrement>(&copie)) return *r;
    sortie.push_back(std::move(std::get<nlohmann::json>(copie)));
  }
  return sortie;
}

// Checks the shape only (four digits, dash, two digits, dash, two digits) and does not check month
// or day ranges.
bool dateIso(const std::string& t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (t[i] < '0' || t[i] > '9') return false;
  }
  return true;
}

}  // namespace

bool estTableRelayee(std::string_view table) {
  return estTableRegistre(table) || table == tablePieces || table == tableReglements;
}

std::variant<nlohmann::json, RefusEnregistrement> brouillonConforme(const nlohmann::json& record) {
  // The const object is read only once `contains` has found the key, since this JSON library's
  // const operator[] requires the key to exist.
  const auto* contenu = record.contains("contenu") ? &record["contenu"] : nullptr;
  if (!contenu || !contenu->is_object()) return refus("son contenu manque.");
  const std::string type = texteMembre(*contenu, "type");
  // The type is checked before anything is copied, so an unknown type refuses the draft whatever
  // else it holds.
  if (std::find(typesPiece.begin(), typesPiece.end(), type) == typesPiece.end()) {
    return refus("type de pièce inconnu.");
  }
  auto garde = copier(*contenu, membresContenu, "contenu");
  if (auto* r = std::get_if<RefusEnregistrement>(&garde)) return *r;
  nlohmann::json copie = std::move(std::get<nlohmann::json>(garde));
  copie["type"] = type;

  // A missing `client` or `mentions` becomes an all-empty object through the default. One that is
  // present but not an object, null included, is refused by copier.
  auto client = copier(contenu->value("client", nlohmann::json::object()), membresClient, "client");
  if (auto* r = std::get_if<RefusEnregistrement>(&client)) return *r;
  copie["client"] = std::move(std::get<nlohmann::json>(client));
  auto mentions = copier(contenu->value("mentions", nlohmann::json::object()), membresMentions, "mentions");
  if (auto* r = std::get_if<RefusEnregistrement>(&mentions)) return *r;
  copie["mentions"] = std::move(std::get<nlohmann::json>(mentions));
  auto lignes = liste(*contenu, "lignes", membresLigne, lignesMax);
  if (auto* r = std::get_if<RefusEnregistrement>(&lignes)) return *r;
  copie["lignes"] = std::move(std::get<nlohmann::json>(lignes));
  auto acomptes = liste(*contenu, "acomptesDeduits", membresAcompte, acomptesMax);
  if (auto* r = std::get_if<RefusEnregistrement>(&acomptes)) return *r;
  copie["acomptesDeduits"] = std::move(std::get<nlohmann::json>(acomptes));

  // `id` is kept as sent, whatever its type; `origine` stays null unless a non-null one is given
  // below.
  nlohmann::json brouillon = {{"id", record["id"]}, {"contenu", std::move(copie)}, {"origine", nullptr}};
  auto lie = record.find("pieceLiee");
  if (lie != record.end() && !lie->is_null() && !lie->is_string()) return refus("pieceLiee doit être un texte.");
  // Only a text or null is accepted; the stored value is what texteMembre reads from it.
  brouillon["pieceLiee"] = texteMembre(record, "pieceLiee");
  if (auto origine = record.find("origine"); origine != record.end() && !origine->is_null()) {
    auto o = copier(*origine, membresOrigine, "origine");
    if (auto* r = std::get_if<RefusEnregistrement>(&o)) return *r;
    brouillon["origine"] = std::move(std::get<nlohmann::json>(o));
  }
  if (brouillon.dump().size() > enregistrementMax) {
    return RefusEnregistrement{413, "Pièce refusée : elle dépasse la taille maximale d'une fiche (1 Mo)."};
  }
  return brouillon;
}

std::variant<nlohmann::json, RefusEnregistrement> paiementConforme(const nlohmann::json& record) {
  const std::string date = texteMembre(record, "date");
  if (!dateIso(date)) return RefusEnregistrement{400, "Indiquez la date du paiement."};
  auto montant = record.find("montant");
  // The amount must be a finite number above zero and no greater than versionMax taken as a
  // double.
  if (montant == record.end() || !montant->is_number() || !std::isfinite(montant->get<double>()) ||
      montant->get<double>() <= 0 || montant->get<double>() > static_cast<double>(versionMax)) {
    return RefusEnregistrement{400, "Le montant du paiement doit être positif."};
  }
  const std::string moyen = texteMembre(record, "moyen");
  // A missing or empty `moyen` and one over 80 characters share the same message.
  if (moyen.empty() || caracteres(moyen) > moyenMax) {
    return RefusEnregistrement{400, "Choisissez le moyen de paiement dans la liste."};
  }
  auto reference = record.find("reference");
  // The reference may be missing or null; otherwise it must be a text of at most 500 characters.
  if (reference != record.end() && !reference->is_null() &&
      (!reference->is_string() || caracteres(reference->get_ref<const std::string&>()) > referenceMax)) {
    return RefusEnregistrement{400, "La référence du paiement doit être un texte de 500 caractères au plus."};
  }
  // The payment is rebuilt from these six members only; `id` and `pieceId` are read through
  // texteMembre and not checked further here.
  return nlohmann::json{{"id", texteMembre(record, "id")},
                        {"pieceId", texteMembre(record, "pieceId")},
                        {"date", date},
                        {"montant", *montant},
                        {"moyen", moyen},
                        {"reference", texteMembre(record, "reference")}};
}

}  // namespace zivaro::lan
