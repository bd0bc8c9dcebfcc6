#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zivaro {

// Raised by a handler: its text reaches the page unchanged as the call's error.
struct ErreurCommande : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class TypeArgument { Chaine, Booleen, Port };

struct Argument {
  std::string cle;
  TypeArgument type;
};

using Gestionnaire = std::function<nlohmann::json(const nlohmann::json& args)>;

struct Commande {
  std::string nom;
  std::vector<Argument> arguments;
  Gestionnaire gestionnaire;
};

struct Reponse {
  bool ok = false;
  nlohmann::json resultat;  // when ok
  std::string erreur;       // when not ok
};

// The one command table behind every transport (web view, stdio). Arguments are
// checked against the declared JSON types before any handler runs.
class TableCommandes {
 public:
  void ajouter(Commande commande);
  Reponse appeler(const std::string& nom, const nlohmann::json& args) const;
  bool contient(const std::string& nom) const;

 private:
  std::map<std::string, Commande, std::less<>> commandes_;
};

}  // namespace zivaro
