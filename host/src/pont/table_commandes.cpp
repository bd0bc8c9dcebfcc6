/*
 * Keeps commands by name and runs each call through three checks before its handler: the name must
 * be registered, args must be a JSON object, and each declared argument must be present with its
 * type. Failures, and std::exception errors thrown by a handler, come back as a Reponse with ok
 * false.
 */
#include "pont/table_commandes.hpp"

#include <utility>

namespace zivaro {
namespace {

// An empty string means the argument is valid; any other text is the reason shown to the caller.
// Keys that are not declared are never checked.
std::string verifierArgument(const nlohmann::json& args, const Argument& a) {
  auto it = args.find(a.cle);
  if (it == args.end()) return "argument manquant";
  switch (a.type) {
    case TypeArgument::Chaine:
      return it->is_string() ? "" : "une chaîne est attendue";
    case TypeArgument::Booleen:
      return it->is_boolean() ? "" : "un booléen est attendu";
    case TypeArgument::Port:
      // The JSON parser stores non-negative integers as unsigned and negative ones as signed, so
      // both kinds are range-checked; a float such as 80.5 passes neither test and gets the type
      // message.
      if (it->is_number_unsigned()) {
        return it->get<std::uint64_t>() <= 65535 ? "" : "entier hors de 0 à 65535";
      }
      if (it->is_number_integer()) {
        auto v = it->get<std::int64_t>();
        return v >= 0 && v <= 65535 ? "" : "entier hors de 0 à 65535";
      }
      return "un entier de 0 à 65535 est attendu";
  }
  return "type inconnu";
}

}  // namespace

void TableCommandes::ajouter(Commande commande) {
  // The name is copied first so it is never read from a moved-from object; adding a name again
  // replaces the earlier command.
  auto nom = commande.nom;
  commandes_.insert_or_assign(std::move(nom), std::move(commande));
}

bool TableCommandes::contient(const std::string& nom) const { return commandes_.count(nom) != 0; }

Reponse TableCommandes::appeler(const std::string& nom, const nlohmann::json& args) const {
  auto it = commandes_.find(nom);
  if (it == commandes_.end()) return {false, nullptr, "Commande inconnue : " + nom};
  const Commande& c = it->second;
  if (!args.is_object()) {
    return {false, nullptr, "Commande " + nom + " : les arguments doivent être un objet JSON"};
  }
  // Arguments are checked in declared order and only the first failure is reported.
  for (const Argument& a : c.arguments) {
    if (auto raison = verifierArgument(args, a); !raison.empty()) {
      return {false, nullptr, "Commande " + nom + " : argument « " + a.cle + " » invalide (" + raison + ")"};
    }
  }
  try {
    return {true, c.gestionnaire(args), {}};
  } catch (const ErreurCommande& e) {
    return {false, nullptr, e.what()};
  } catch (const std::exception& e) {
    return {false, nullptr, "Commande " + nom + " impossible : " + e.what()};
  }
}

}  // namespace zivaro
