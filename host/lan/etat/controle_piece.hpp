#pragma once
#include <variant>

#include <nlohmann/json.hpp>

#include "etat/controle_enregistrement.hpp"

namespace zivaro::lan {

// Quotes, invoices and their payments travel in two tables of their own beside the
// registers. Devices write drafts and payments; numbers are only handed out by the
// principal, so a device's piece is always a draft here.
inline constexpr std::string_view tablePieces = "pieces";
inline constexpr std::string_view tableReglements = "reglements";

// The tables relayed to devices and open to their writes: the registers and these two.
bool estTableRelayee(std::string_view table);

// A device's draft as it may be kept: `id`, `contenu` in the shape the interface writes
// (every member typed, unknown ones dropped), `pieceLiee` and `origine`. Texts are bounded
// like a register's fields, the lines' count and the whole draft's size too. The caller
// stamps the state (draft, no number) and the versions.
std::variant<nlohmann::json, RefusEnregistrement> brouillonConforme(const nlohmann::json& record);

// A device's payment: `id`, `pieceId`, `date` (AAAA-MM-JJ), a positive `montant`, a
// `moyen` and a `reference`. Whether it fits what is left to pay is the principal's call.
std::variant<nlohmann::json, RefusEnregistrement> paiementConforme(const nlohmann::json& record);

}  // namespace zivaro::lan
