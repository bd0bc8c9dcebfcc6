#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "routes/routes.hpp"

namespace zivaro::lan {

// What every accepted write records of its operation id: the shared list and its session's.
void retenirOperation(EtatWifi& etat, std::uint64_t maintenant, std::string_view jeton, const std::string& op);

// The caller of a write to the pieces or their payments, already checked: session, role,
// operation id new.
struct EcrivainPiece {
  std::string_view jeton;
  std::string auteur;
  bool peutSupprimer;
  bool detecterConflits;
};

// A device's write to the pieces: "upsert" of a draft, "delete" of a draft, "emettre"
// (the request that the principal issue a draft, naming the version it was made on); to
// the payments: "paiement". Drafts only: an issued piece is never written here, and no
// number is ever handed out by the server.
Reponse ecrirePiece(Contexte& ctx, const nlohmann::json& corps, const std::string& type, const std::string& table,
                    const std::string& op, const EcrivainPiece& ecrivain);

}  // namespace zivaro::lan
