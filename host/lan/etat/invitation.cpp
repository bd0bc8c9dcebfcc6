/*
 * Reads an invitation's identifier and decides whether it has expired from expire_le_ms, whatever
 * JSON number type that member was parsed as.
 */
#include "etat/invitation.hpp"

namespace zivaro::lan {

std::optional<std::string> Invitation::identifiant() const {
  if (!estTexte("identifiant")) return std::nullopt;
  return texte("identifiant");
}

bool invitationEchue(const Invitation& invitation, std::uint64_t maintenant) {
  const nlohmann::json expire = invitation.expireLeMs();
  // With maintenant 1000, an expiry of 999 has expired and 1000 has not; 0 never expires.
  if (expire.is_number_unsigned()) {
    const auto v = expire.get<std::uint64_t>();
    return v != 0 && v < maintenant;
  }
  if (expire.is_number_integer()) {
    const auto v = expire.get<std::int64_t>();
    // A negative value can only be an integer here and always counts as expired.
    return v < 0 || (v != 0 && static_cast<std::uint64_t>(v) < maintenant);
  }
  if (expire.is_number_float()) {
    const double v = expire.get<double>();
    return v != 0 && v < static_cast<double>(maintenant);
  }
  return false;
}

}  // namespace zivaro::lan
